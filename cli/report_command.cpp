// kolvware-cli report: the text report, the spreadsheet-ready export or the template report of
// chosen samples, byte for byte as the window saves them (Windows-1252, CR LF line ends).

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include <unistd.h>

#include "cli/command.h"
#include "cli/data_access.h"
#include "reports/spreadsheet_export.h"
#include "reports/template_report.h"
#include "reports/text_report.h"
#include "reports/workbook.h"
#include "reports/xlsx_writer.h"
#include "store/file_write.h"
#include "store/text_codec.h"

namespace kolv::cli {

namespace {

// The folder where the window keeps its templates and client list (~/.local/share/kolvware).
std::filesystem::path DataFolder() {
    // XDG_DATA_HOME counts only when it is an absolute path; otherwise HOME is used, and with HOME
    // unset as well the folder becomes the relative path .local/share/kolvware.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && *dataHome == '/')
        return std::filesystem::path(dataHome) / "kolvware";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".local/share/kolvware";
}

// The templates installed with the program, found from where the program itself lies, so an
// installation under any prefix and the build tree work alike.
std::filesystem::path InstalledTemplates() {
    std::error_code ec;
    // The running program's own path read from /proc; KOLV_BIN_TO_TEMPLATES is joined to its
    // folder. When the link cannot be read, ec takes the error and the returned path is empty.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path() / KOLV_BIN_TO_TEMPLATES;
}

// A template named on the command line: the path itself when it names a file, otherwise a
// template of that name in the data folder and then among the installed ones. A name found
// nowhere is returned as given, so that the message names what the user typed.
std::string FindTemplate(const std::string& given) {
    std::error_code ec;
    // An existing file wins even over a template of the same name in the data folder.
    if (std::filesystem::is_regular_file(given, ec)) return given;
    const std::filesystem::path name(given);
    // A name with a folder part, such as "mine/a.kvl", is taken as a path only and is not searched
    // for.
    if (name.has_parent_path()) return given;
    // The data folder is searched before the installed templates, so a user's template overrides
    // an installed one of the same name.
    for (const std::filesystem::path& folder : {DataFolder(), InstalledTemplates()}) {
        const std::filesystem::path candidate = folder / name;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return given;
}

// Positions of every sample in file order, for --all; a file with no samples gives an empty list.
std::vector<std::size_t> AllSamples(std::string_view document) {
    std::vector<std::size_t> positions;
    for (const SampleListing& sample : ScanSamples(document)) positions.push_back(sample.position);
    return positions;
}

// One report command with four kinds as nested subcommands. All four bind FILE, --sample, --all
// and -o to the same fields, which works because only one kind can be parsed in a run.
class ReportCommand final : public Command {
  public:
    void define(CLI::App& command) override {
        // Exactly one kind must be named, so report without text, export, rtf or xlsx is a usage
        // error.
        command.require_subcommand(1);
        text_ = command.add_subcommand("text", "The quick text-based summary");
        export_ = command.add_subcommand(
            "export", "The spreadsheet-ready export, cells separated by semicolons");
        rtf_ = command.add_subcommand("rtf", "The template-derived Rich Text report");
        xlsx_ = command.add_subcommand(
            "xlsx", "The export's rows as a spreadsheet workbook with typed cells (needs -o)");
        for (CLI::App* kind : {text_, export_, rtf_, xlsx_}) defineCommon(*kind);
        // --interpret is not offered for rtf, whose report is filled from the template.
        for (CLI::App* kind : {text_, export_, xlsx_}) {
            kind->add_flag("--interpret", interpretations_,
                           "Add the interpretations (aggressivity, population, reactions)");
        }
        rtf_->add_option("--template", templatePath_,
                         "Report template (.kvl): a path, or the name of a template in the data "
                         "folder or among the installed ones")
            ->default_val(std::string(kStandardTemplateName));
        rtf_->add_option("--client", client_, "Client name");
        rtf_->add_option("--by", performedBy_, "Performed by");
        rtf_->add_option("--addr1", addressLine1_, "Client address, line 1");
        rtf_->add_option("--addr2", addressLine2_, "Client address, line 2");
        rtf_->add_option("--project", project_, "Project name");
        rtf_->footer(
            "Fills one copy of the template per sample and joins the copies with page breaks. "
            "The options fill the header tags: --client <CLIENTNAME>, --by <DIRECTIONOF>, "
            "--addr1 <ADDRLINE1>, --addr2 <ADDRLINE2>, --project <PROJECTNAME>; the sample gives "
            "<SAMPLEDESIGNATION> and the dates, FILE's name <DATAFILENAME>.\n"
            "Example: kolvware-cli report rtf wells.kv5 --sample \"Well 4\" --template "
            "\"standard template.kvl\" --client \"Acme Water\" --by \"J. Smith\" -o well4.rtf");
        command.footer(
            "Writes the report of the chosen samples, in file order, exactly as the window saves "
            "it: Windows-1252 text with CR LF line ends. The report names FILE by its absolute "
            "path.\n"
            "Example: kolvware-cli report text wells.kv5 --all --interpret -o wells.txt\n"
            "Example: kolvware-cli report export wells.kv5 --sample \"Well 4\" -o wells.txt\n"
            "Example: kolvware-cli report xlsx wells.kv5 --all --interpret -o wells.xlsx\n"
            "Example: kolvware-cli report rtf wells.kv5 --all --template \"standard "
            "template.kvl\" --client \"Acme Water\" --project \"Survey 2006\" -o wells.rtf");
    }

    int run(std::ostream& out, std::ostream& err) override {
        // CLI11 only keeps --sample and --all from being given together, so the rule that one of
        // them must be given is enforced here.
        if (names_.empty() && !all_) {
            err << "kolvware-cli: choose the samples with --sample NAME or take them all with "
                   "--all\n";
            return kExitUsage;
        }
        // A workbook is never written to standard output, so xlsx without -o is refused before the
        // data file is read.
        if (xlsx_->parsed() && output_.empty()) {
            err << "kolvware-cli: a workbook is written to a file: give it with -o OUT.xlsx\n";
            return kExitUsage;
        }
        const std::optional<std::string> document = LoadDataFile(path_, err);
        if (!document) return kExitFailure;
        std::optional<std::vector<std::size_t>> samples =
            all_ ? AllSamples(*document) : FindSamples(*document, names_, path_, err);
        if (!samples) return kExitFailure;

        std::error_code ec;
        // The report names the file by its absolute, normalized path, so "wells.kv5" run in /data
        // gives "/data/wells.kv5"; if no absolute path can be formed, the path as given is used.
        std::filesystem::path absolute = std::filesystem::absolute(path_, ec);
        if (ec) absolute = path_;
        // The name is converted to Windows-1252 because the reports are written in that encoding.
        const std::string fileName = Utf8ToCp1252(absolute.lexically_normal().string());

        // The workbook is written by WriteXlsx straight to its file and never passes through the
        // text output below.
        if (xlsx_->parsed()) {
            const Workbook book =
                SpreadsheetWorkbook(*document, fileName, *samples, interpretations_);
            if (const std::optional<std::string> failure = WriteXlsx(book, output_)) {
                err << "kolvware-cli: cannot write " << output_ << ": " << *failure << '\n';
                return kExitFailure;
            }
            return kExitOk;
        }

        std::string report;
        if (text_->parsed()) {
            report = TextReport(*document, fileName, *samples, interpretations_);
        } else if (export_->parsed()) {
            report = SpreadsheetExport(*document, fileName, *samples, interpretations_);
        } else {
            std::optional<std::string> built = templateReport(*document, fileName, *samples, err);
            // templateReport sets exitCode_ before it returns nothing, so usage errors and
            // failures keep their own codes.
            if (!built) return exitCode_;
            report = std::move(*built);
        }

        if (output_.empty()) {
            // Piped on, the report keeps its bytes; on a terminal no byte of a damaged file may
            // act as an escape sequence.
            if (&out == &std::cout && ::isatty(STDOUT_FILENO)) report = VisibleBytes(report);
            out.write(report.data(), static_cast<std::streamsize>(report.size()));
            // The flush makes a write error show in the stream state, which then decides between
            // success and failure.
            out.flush();
            return out ? kExitOk : kExitFailure;
        }
        if (const std::optional<std::string> failure = WriteFileSafely(output_, report)) {
            err << "kolvware-cli: cannot write " << output_ << ": " << *failure << '\n';
            return kExitFailure;
        }
        return kExitOk;
    }

  private:
    void defineCommon(CLI::App& kind) {
        kind.add_option("FILE", path_, "Data file (.kv5)")->required();
        CLI::Option* sample = kind.add_option("--sample", names_,
                                              "Sample to report, by its stored name; repeat it "
                                              "for more samples");
        CLI::Option* all = kind.add_flag("--all", all_, "Report every sample of the file");
        // Giving both --sample and --all is a parse error and so ends with the usage exit code.
        sample->excludes(all);
        kind.add_option("-o,--output", output_, "File to write (standard output without it)");
    }

    // The Rich Text report, or nothing after telling why (exitCode_ says how to end).
    std::optional<std::string> templateReport(std::string_view document, std::string_view fileName,
                                              const std::vector<std::size_t>& samples,
                                              std::ostream& err) {
        // The resolved path replaces the given one, so every later message names the file that was
        // actually tried.
        templatePath_ = FindTemplate(templatePath_);
        std::string reason;
        const std::optional<std::string> templateText = ReadWholeFile(templatePath_, &reason);
        if (!templateText) {
            err << "kolvware-cli: " << TemplateUnreadableMessage(templatePath_, reason) << '\n';
            exitCode_ = kExitFailure;
            return std::nullopt;
        }
        std::array<std::string, 5> values;
        const std::array<std::pair<const char*, const std::string*>, 5> options = {{
            {"--client", &client_},
            {"--by", &performedBy_},
            {"--addr1", &addressLine1_},
            {"--addr2", &addressLine2_},
            {"--project", &project_},
        }};
        // Each header value is converted to Windows-1252; the first one with a character that has
        // no such form ends the report as a usage error naming its option.
        for (std::size_t i = 0; i < options.size(); ++i) {
            bool lossless = true;
            values[i] = Utf8ToCp1252(*options[i].second, &lossless);
            if (!lossless) {
                err << "kolvware-cli: " << options[i].first
                    << " holds a character that a report cannot hold (Windows-1252 only)\n";
                exitCode_ = kExitUsage;
                return std::nullopt;
            }
        }
        const TemplateFields fields{values[0], values[1], values[2], values[3], values[4]};
        TemplateReportResult result =
            BuildTemplateReport(document, fileName, samples, fields, *templateText);
        // Only Ok yields text; every other status prints its own message and falls through to the
        // failure exit code.
        switch (result.status) {
            case TemplateReportStatus::Ok:
                return std::move(result.text);
            case TemplateReportStatus::NoSamples:
                err << "kolvware-cli: " << kNoSamplesMessage << '\n';
                break;
            case TemplateReportStatus::MissingTag:
                err << "kolvware-cli: " << TemplateTagMessage(templatePath_, result.missingTag)
                    << '\n';
                break;
            case TemplateReportStatus::Unbalanced:
                err << "kolvware-cli: " << TemplateBraceMessage(templatePath_, result.braces)
                    << '\n';
                break;
        }
        exitCode_ = kExitFailure;
        return std::nullopt;
    }

    CLI::App* text_ = nullptr;
    CLI::App* export_ = nullptr;
    CLI::App* rtf_ = nullptr;
    CLI::App* xlsx_ = nullptr;
    std::string path_;
    std::vector<std::string> names_;
    bool all_ = false;
    bool interpretations_ = false;
    std::string output_;
    std::string templatePath_;
    std::string client_;
    std::string performedBy_;
    std::string addressLine1_;
    std::string addressLine2_;
    std::string project_;
    // Exit code for a report that could not be built; templateReport sets it before each of its
    // failing returns.
    int exitCode_ = kExitFailure;
};

}  // namespace

std::unique_ptr<Command> MakeReportCommand() { return std::make_unique<ReportCommand>(); }

}  // namespace kolv::cli
