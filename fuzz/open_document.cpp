/*
 * Drives one document through the readers an opened data file meets, adding sizes, counts and
 * flags into a running sum so that no call can be dropped. For each sample that ScanSamples finds,
 * it reads every header field code, the tester records, the working sample, each listed tester
 * with its interpretation, two grid refreshes, the risks and the chart model. The collected
 * positions then feed the three reports, and the structure check runs last.
 */
#include "fuzz/open_document.h"

#include <array>
#include <string>
#include <vector>

#include "entry/tester_grid_model.h"
#include "entry/working_sample.h"
#include "interpret/interpretation.h"
#include "interpret/risks.h"
#include "reports/spreadsheet_export.h"
#include "reports/template_report.h"
#include "reports/text_report.h"
#include "store/data_file.h"
#include "store/data_file_check.h"
#include "zipchart/chart_model.h"

namespace kolv::fuzz {

namespace {

// A small template with every tag, so the template report fills all of them.
constexpr std::string_view kTemplate =
    "{\\rtf1 <CLIENTNAME> <SAMPLEDESIGNATION> <DIRECTIONOF> <DATERECEIVED> <DATESTARTED> "
    "<UNTILDATE> <DATAFILENAME> <ADDRLINE1> <ADDRLINE2> <PROJECTNAME>\\par\n<TABLELINE>\\par\n"
    "<BEGINLISTER><ACRO>\t<BACCOM>\t<REPAT>\t<POP>\t<SAMDES>\\par\n}";

// The header field codes read for every sample, whether or not its header holds them.
constexpr std::array<std::string_view, 13> kFields = {"GL", "SL", "SN", "CD", "ST", "SU", "CT",
                                                      "TP", "FC", "CO", "ZI", "NP", "PT"};

}  // namespace

std::size_t ReadEverything(std::string_view document) {
    std::size_t seen = 0;
    std::vector<std::size_t> positions;
    for (const SampleListing& sample : ScanSamples(document)) {
        positions.push_back(sample.position);
        seen += sample.name.size() + sample.dateReceived.size();
        const std::string_view header = SampleHeaderView(document, sample.position);
        for (const std::string_view code : kFields) seen += SampleField(header, code).size();
        seen += IsZipSample(header) + static_cast<std::size_t>(ReadPumpTimes(header).count);
        const std::string_view records = SampleRecordsView(document, sample.position);
        for (const TesterStart& start : TesterStarts(records)) {
            // ReadTesterFields reads the whole record, but only three of its fields enter the sum.
            const TesterFields fields = ReadTesterFields(TesterRecordAt(records, start.position));
            seen += fields.type.size() + fields.days[0].size() + fields.codes[5].size();
        }
        // A fresh state for each sample, so no sample's working state carries into the next one's
        // grid.
        WorkingSampleState state;
        WorkingSample(document, sample.position, state);
        // Every tester the grid lists, as a click on its row reads and interprets it.
        const std::vector<TesterKey> testers = ListTesters(document, sample.position);
        seen += testers.size();
        for (const TesterKey& tester : testers) {
            seen += FindTesterRecord(records, tester.type, tester.number).has_value();
            if (const auto interpretation =
                    InterpretTester(document, sample.position, tester.type, tester.number)) {
                seen += interpretation->aggressivity.size();
            }
        }
        seen += static_cast<std::size_t>(RefreshList(document, state, 0, 1).testerCount);
        // With more than ten testers, a second refresh passes the count minus ten as its third
        // argument (4 for 14 testers) and adds the gridTop it returns.
        if (testers.size() > 10) {
            seen += static_cast<std::size_t>(
                RefreshList(document, state, static_cast<int>(testers.size()) - 10, 1).gridTop);
        }
        seen += CalcRisksAt(document, sample.position).corrosion > 0;
        seen += ZipChartModel(document, sample.position).elements.size();
    }
    // The reports get every sample position in scan order under a fixed file name, and the
    // template report fills a template holding every tag.
    seen += TextReport(document, "fuzz.kv5", positions, true).size();
    seen += SpreadsheetExport(document, "fuzz.kv5", positions, true).size();
    seen += BuildTemplateReport(document, "fuzz.kv5", positions, TemplateFields{}, kTemplate)
                .text.size();
    seen += CheckDataFile(document).problems.size();
    return seen;
}

}  // namespace kolv::fuzz
