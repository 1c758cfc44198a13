// kolvware-cli end to end: the built program run on small data files, its output, messages and
// exit codes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "reports/spreadsheet_export.h"
#include "reports/template_report.h"
#include "reports/text_report.h"
#include "store/data_file.h"
#include "tests/cli/cli_run.h"
#include "tests/support/full_disk.h"
#include "tests/zipchart/zip_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStandardTemplate =
    KOLV_SOURCE_DIR "/reports/templates/standard template.kvl";

using Outcome = kolv::testing::CliOutcome;
using kolv::testing::ReadAll;

// Gives each test its own empty folder, removed again after the test, that holds the program's
// "out" and "err" files and any data, picture or report files the test makes.
class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep two tests, or two runs of the suite at
        // once, from sharing a folder and reading each other's output.
        dir_ = fs::temp_directory_path() /
               ("kolvware-cli-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    // Removes the folder with everything in it, including the "out" and "err" files that the last
    // run left.
    void TearDown() override { fs::remove_all(dir_); }

    // Each call writes over the "out" and "err" files in the folder, so the Outcome keeps the text
    // that was read back and stays valid after later runs.
    Outcome run(const std::vector<std::string>& args) { return kolv::testing::RunCli(args, dir_); }

    // Joins the name to the shared test data folder without a separator, so `name` is given
    // without a leading slash, as in "wells.kv5".
    static std::string data(const char* name) {
        return std::string(KOLV_TEST_DATA_DIR "/cli/") + name;
    }

    fs::path dir_;
};

// The list command prints one line per sample: name, two further fields and a date, separated by
// tabs, in the order the samples stand in the file.
TEST_F(CliTest, ListsSamplesInFileOrder) {
    const Outcome r = run({"list", data("wells.kv5")});
    EXPECT_EQ(r.exitCode, 0);
    // The literal is split after "S\xC3\xBC" because a hex escape takes every hex digit that
    // follows it, and "\xBCd" would be read as one escape.
    EXPECT_EQ(r.out,
              "Well 4\tPump house tap\tNorth field\t3/14/2006 09:15\n"
              "Brunnen Z\xC3\xBCrich\tHahn 2\tS\xC3\xBC"
              "d\t3/15/2006 10:30\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, CalcWithHoursAndWithTheCalculatorsChecks) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {{"--type", "SRB", "--temp", "22", "--hours", "24"}, 0, " 23.2 M cfu/ml\n", ""},
        {{"--type", "IRB", "--temp", "12", "--hours", "24"}, 0, " 118 T cfu/ml\n", ""},
        {{"--type", "srb", "--temp", "22", "--hours", "24"}, 0, " 23.2 M cfu/ml\n", ""},
        {{"--type", "f-coli", "--temp", "22", "--hours", "1"}, 0, " 1.29 B pacc/100ml\n", ""},
        {{"--type", "F-COLI", "--temp", "22", "--hours", "1"}, 0, " 1.29 B pacc/100ml\n", ""},
        {{"--type", "SRB", "--temp", "22", "--hours", "0"}, 0, "No Time Lag cfu/ml\n", ""},
        // Many digits are read exactly: a tiny lag is no lag, a long one still 24 hours.
        {{"--type", "SRB", "--temp", "22", "--hours", "0." + std::string(400, '0') + "1"},
         0,
         "No Time Lag cfu/ml\n",
         ""},
        {{"--type", "SRB", "--temp", "22", "--hours", "24." + std::string(300, '0') + "1"},
         0,
         " 23.2 M cfu/ml\n",
         ""},
        {{"--type", "SRB", "--temp", "22", "--hours=-5"}, 0, " 1.35 B cfu/ml\n", ""},
        {{"--type", "IRB", "--temp", "36", "--hours", "-5"}, 0, ">= 100 B cfu/ml\n", ""},
        {{"--type", "IRB", "--temp", "22", "--lag", "1", "--unit", "days"},
         0,
         " 566 T cfu/ml\n",
         ""},
        {{"--type", "SRB", "--temp", "22", "--lag", "3600", "--unit", "seconds"},
         0,
         " 1.35 B cfu/ml\n",
         ""},
        {{"--type", "SRB", "--temp", "22", "--lag", "abc", "--unit", "hours"},
         0,
         "No Time Lag cfu/ml\n",
         "The time lag that you have entered is not a number.  Please use numeric characters "
         "only when entering a time lag.\n"},
        {{"--type", "SRB", "--temp", "22", "--lag", "12345678901", "--unit", "hours"},
         1,
         "",
         "The time lag that you entered is too long.  Time lags must consist of numeric "
         "characters only, and must be ten characters or less in length\n"},
        {{"--type", "SRB", "--temp", "22", "--lag", "1e39", "--unit", "hours"},
         1,
         "",
         "The time lag that you entered is too large.  Please enter a smaller number.\n"},
        {{"--type", "SRB", "--temp", "22", "--lag=-5", "--unit", "hours"},
         1,
         "",
         "You have entered a negative time lag.  Time lags must be greater than zero seconds\n"},
    };
    // Each case runs "calc" followed by its own arguments, and all three results are checked, so a
    // case that should fail must also print nothing to standard output.
    for (const auto& c : cases) {
        std::vector<std::string> args = {"calc"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string trace;
        for (const std::string& arg : args) trace += arg + " ";
        // Puts the whole command line into any failure message, so a failing case in the table can
        // be found by its arguments.
        SCOPED_TRACE(trace);
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// Each interpret run names a file, a sample and a tester; "--risks" adds the Corrosion, Plugging
// and Health Risk lines at the end.
TEST_F(CliTest, InterpretsATesterAsThePanelDoes) {
    Outcome r = run(
        {"interpret", data("wells.kv5"), "--sample", "Well 4", "--tester", "IRB-01", "--risks"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "Aggressivity: High Aggressivity\n"
              "Population (est.):  141 T cfu/ml\n"
              "Family Code: BC BC RC \n"
              "Interpretation of Reaction Pattern Sequence:\n"
              "BC - Brown Cloudy - Iron oxidizing bacteria;\n"
              "BC - Brown Cloudy - Iron oxidizing bacteria;\n"
              "RC - Red Cloudy - Enteric bacteria most active;\n"
              "Corrosion:  7.2\n"
              "Plugging:  8.1\n"
              "Health Risk:  3.5\n");
    EXPECT_EQ(r.err, "");

    // A tester without reactions, in a sample whose name is not plain ASCII, at 36 C.
    r = run({"interpret", data("wells.kv5"), "--sample", "Brunnen Z\xC3\xBCrich", "--tester",
             "SLYM-01"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "Aggressivity: High Aggressivity\n"
              "Population (est.):  11.8 M cfu/ml\n"
              "Family Code: CL PB \n"
              "Interpretation of Reaction Pattern Sequence:\n"
              "CL - Clouded Growth - Slime forming bacteria active;\n"
              "PB - Pale Blue Glow in U.V. light - Pseudomonas aeruginosa present;\n");

    // The type is read without regard to case.
    EXPECT_EQ(
        run({"interpret", data("wells.kv5"), "--sample", "Well 4", "--tester", "irb-01"}).out,
        run({"interpret", data("wells.kv5"), "--sample", "Well 4", "--tester", "IRB-01"}).out);
    // IRB-03 is a tester that the file holds, unlike IRB-02 in the error table, yet the run still
    // exits 0 with empty aggressivity and family code and a "not detected" line.
    r = run({"interpret", data("wells.kv5"), "--sample", "Well 4", "--tester", "IRB-03"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "Aggressivity: \n"
              "Population (est.): No Time Lag\n"
              "Family Code: \n"
              "Interpretation of Reaction Pattern Sequence:\n"
              "IRB not detected\n");
}

// The expected bytes of each report come from the same report functions called in this process, so
// the test checks only that the command picks the samples and arguments and passes the result
// through unchanged.
TEST_F(CliTest, ReportsWriteTheBytesOfTheWindowInFileOrder) {
    // The data file is named through a detour; the reports name it by its plain absolute path.
    fs::create_directories(dir_ / "data");
    // The copy puts the data file inside the test folder, so the path given to the program can go
    // through ".." and back.
    fs::copy_file(KOLV_TEST_DATA_DIR "/reports.kv5", dir_ / "data" / "reports.kv5");
    // The program gets this path with "data/../data" in it, while the expected reports are built
    // from `fileName`, the same file without the detour; they match only if the program writes the
    // plain path.
    const std::string file = (dir_ / "data" / ".." / "data" / "reports.kv5").string();
    const std::string fileName = (dir_ / "data" / "reports.kv5").string();
    const std::string document = kolv::ReadWholeFile(file).value();
    std::vector<std::size_t> all;
    // Collects the position of every sample in file order; "--all" is expected to produce the
    // report for all of them.
    for (const kolv::SampleListing& sample : kolv::ScanSamples(document)) {
        all.push_back(sample.position);
    }
    // Well 4 and Brunnen Z\xFCrich, the first two samples, in file order.
    const std::vector<std::size_t> twoSamples(all.begin(), all.begin() + 2);
    const std::string templateText = kolv::ReadWholeFile(kStandardTemplate).value();
    // These are the single-byte forms (\xE9 for é, \xC9 for É) of the UTF-8 text passed on the
    // command line below, so the rtf case passes only if the program turns its UTF-8 arguments
    // into these bytes.
    const kolv::TemplateFields fields{"Caf\xE9 {Nord}", "J. Smith", "1 Rue d'\xC9t\xE9", "Lyon",
                                      "Survey 2006"};

    // The samples are named in the reverse of file order, while the expected reports use
    // `twoSamples` in file order.
    const std::vector<std::string> chosen = {"--sample", "Brunnen Z\xC3\xBCrich", "--sample",
                                             "Well 4"};
    // clang-format off
    const std::vector<std::string> rtfFields = {
        "rtf", "--template", kStandardTemplate,
        "--client", "Caf\xC3\xA9 {Nord}", "--by", "J. Smith",
        "--addr1", "1 Rue d'\xC3\x89t\xC3\xA9", "--addr2", "Lyon", "--project", "Survey 2006"};
    // clang-format on
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"text", "--interpret"}, kolv::TextReport(document, fileName, twoSamples, true)},
        {{"text"}, kolv::TextReport(document, fileName, twoSamples, false)},
        {{"export", "--interpret"}, kolv::SpreadsheetExport(document, fileName, twoSamples, true)},
        {{"export", "--all"}, kolv::SpreadsheetExport(document, fileName, all, false)},
        {rtfFields,
         kolv::BuildTemplateReport(document, fileName, twoSamples, fields, templateText).text},
    };
    for (const auto& c : cases) {
        // The command is "report", the report kind, the file, then the remaining options of the
        // case; for rtf those are the template and the five text fields.
        std::vector<std::string> args = {"report", c.args.front(), file};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        // Only a case without "--all" gets the two named samples, since the error table expects
        // "--all" together with "--sample" to be refused.
        if (std::find(args.begin(), args.end(), "--all") == args.end()) {
            args.insert(args.end(), chosen.begin(), chosen.end());
        }
        std::string trace;
        for (const std::string& arg : args) trace += arg + " ";
        SCOPED_TRACE(trace);
        // Stops the case if the expected report came out empty, since an empty expectation would
        // also match a program that printed nothing.
        ASSERT_FALSE(c.expected.empty());

        Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.expected);
        EXPECT_EQ(r.err, "");

        // Running again with "-o" must put the same bytes into the file and leave standard output
        // empty; each case writes over the same report.out.
        args.insert(args.end(), {"-o", (dir_ / "report.out").string()});
        r = run(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(ReadAll(dir_ / "report.out"), c.expected);
    }
}

TEST_F(CliTest, WritesTheWorkbookOnlyToAFile) {
    const std::string file = KOLV_TEST_DATA_DIR "/reports.kv5";
    const std::string out = (dir_ / "wells.xlsx").string();
    // The workbook goes only to a file named with "-o"; errors are added to the failure message to
    // show why the run did not exit 0.
    Outcome r = run({"report", "xlsx", file, "--all", "--interpret", "-o", out});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A workbook is a ZIP archive, so a file that starts with the ZIP local file header signature
    // "PK\x03\x04" shows that one was written.
    EXPECT_EQ(ReadAll(out).rfind("PK\x03\x04", 0), 0u);
    // Without "-o" the command is a usage error, exit code 2, with a hint that names "-o OUT.xlsx"
    // and nothing on standard output.
    r = run({"report", "xlsx", file, "--all"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("-o OUT.xlsx"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(CliTest, ErrorsExitWithTheirCodes) {
    const fs::path notData = dir_ / "notes.kv5";
    // A text file with a .kv5 name that is not a data file, used by the cases that expect "is not
    // a KOLV-WARE data file".
    std::ofstream(notData) << "just some text\r\n";
    const std::string reports = KOLV_TEST_DATA_DIR "/reports.kv5";
    const std::string standardTemplate = kStandardTemplate;
    // A pipe without a writer must not hold any command, nor a device without end fill memory.
    const std::string fifo = (dir_ / "pipe.kv5").string();
    // Mode 0600 lets only the owner read and write the pipe; if it cannot be made, the test stops
    // here because several cases below need it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One message shared by the cases that name /dev/zero or the pipe as a data file, template or
    // chart source.
    const char* const kNotRegular = "is not a regular file";
    const struct {
        std::vector<std::string> args;
        int exitCode;
        // Only a part of standard error is checked, so the table does not repeat each whole
        // message.
        const char* errContains;
    } cases[] = {
        {{}, 2, "subcommand"},
        {{"list"}, 2, "FILE is required"},
        {{"calc", "--type", "XYZ", "--temp", "22", "--hours", "1"}, 2, "--type"},
        {{"calc", "--type", "SRB", "--temp", "20", "--hours", "1"}, 2, "--temp"},
        {{"calc", "--type", "SRB", "--temp", "22"}, 2, "--hours or --lag"},
        {{"calc", "--type", "SRB", "--temp", "22", "--lag", "2"}, 2, "--unit"},
        {{"calc", "--type", "SRB", "--temp", "22", "--hours", "1", "--lag", "1", "--unit", "days"},
         2,
         "excludes"},
        {{"calc", "--type", "SRB", "--temp", "22", "--hours", "nan"}, 2, "HOURS"},
        {{"calc", "--type", "SRB", "--temp", "22", "--hours", "inf"}, 2, "HOURS"},
        {{"calc", "--type", "SRB", "--temp", "22", "--hours", "0x10"}, 2, "HOURS"},
        // Beyond the model's range, however it is written, is the calculator's "too large".
        {{"calc", "--type", "SRB", "--temp", "22", "--hours", "1e40"}, 1, "too large"},
        {{"calc", "--type", "SRB", "--temp", "22", "--hours", "1" + std::string(400, '0')},
         1,
         "too large"},
        {{"calc", "--type", "SRB", "--temp", "22", "--hours=-1e999999999999999999999"},
         1,
         "too large"},
        {{"interpret", data("wells.kv5"), "--sample", "Well 4", "--tester", "IRB-3"},
         2,
         "--tester"},
        {{"interpret", data("wells.kv5"), "--sample", "Well 4", "--tester", "XYZ-01"},
         2,
         "--tester"},
        {{"list", data("missing.kv5")}, 1, "cannot read"},
        {{"list", KOLV_TEST_DATA_DIR}, 1, "cannot read"},
        {{"list", "/dev/zero"}, 1, kNotRegular},
        {{"list", fifo}, 1, kNotRegular},
        {{"interpret", fifo, "--sample", "Well 4", "--tester", "IRB-01"}, 1, kNotRegular},
        {{"chart", "/dev/zero", "--sample", "Well 4", "-o", (dir_ / "c.png").string()},
         1,
         kNotRegular},
        {{"report", "text", fifo, "--all"}, 1, kNotRegular},
        {{"report", "rtf", reports, "--all", "--template", fifo}, 1, kNotRegular},
        {{"trend", "/dev/zero", "--location", "North field", "-o", (dir_ / "t.csv").string()},
         1,
         kNotRegular},
        {{"interpret", data("missing.kv5"), "--sample", "Well 4", "--tester", "IRB-01"},
         1,
         "cannot read"},
        {{"interpret", data("wells.kv5"), "--sample", "Well", "--tester", "IRB-01"},
         1,
         "no sample named \"Well\""},
        {{"interpret", data("wells.kv5"), "--sample", "Well 4", "--tester", "IRB-02"},
         1,
         "no tester IRB-02"},
        {{"interpret", data("wells.kv5"), "--sample", "Well 4", "--tester", "SLYM-01"},
         1,
         "no tester SLYM-01"},
        {{"interpret", notData.string(), "--sample", "Well 4", "--tester", "IRB-01"},
         1,
         "is not a KOLV-WARE data file"},
        // Cut off inside a tester record: the sample is listed, its records are not there.
        {{"interpret", data("damaged.kv5"), "--sample", "Well 4", "--tester", "IRB-01", "--risks"},
         1,
         "no tester IRB-01"},
        {{"report", "text", reports}, 2, "--sample NAME or take them all with --all"},
        {{"report", "text", reports, "--all", "--sample", "Well 4"}, 2, "excludes"},
        {{"report", "export", reports, "--sample", "Well 4", "--sample", "Well"},
         1,
         "no sample named \"Well\""},
        {{"report", "rtf", reports, "--all", "--template", data("missing.kvl")},
         1,
         "cannot be read"},
        {{"report", "rtf", reports, "--all", "--template", data("wells.kv5")},
         1,
         "has no <BEGINLISTER> tag"},
        {{"report", "rtf", reports, "--all", "--template", standardTemplate, "--client",
          "\xE2\x9C\x93"},
         2,
         "--client"},
        {{"report", "rtf", notData.string(), "--all", "--template", standardTemplate},
         1,
         "is not a KOLV-WARE data file"},
        {{"report", "rtf", reports, "--all", "--template", "no such template.kvl"},
         1,
         "\"no such template.kvl\" cannot be read"},
        {{"report", "text", reports, "--all", "-o", (dir_ / "no" / "such" / "folder").string()},
         1,
         "cannot write"},
        {{"report", "pdf", reports, "--all"}, 2, "A subcommand is required"},
    };
    // Every case must fail with its exit code and print nothing to standard output; in these cases
    // 2 goes with wrong or missing arguments and 1 with files that cannot be read or used.
    for (const auto& c : cases) {
        std::string trace;
        for (const std::string& arg : c.args) trace += arg + " ";
        SCOPED_TRACE(trace);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
    }
}

TEST_F(CliTest, DamagedFilesAreListedAndForeignFilesRefused) {
    // A data file whose sample is damaged is still listed, but with exit code 3 and a message that
    // names the damaged sample and points to the check command.
    Outcome r = run({"list", data("damaged.kv5")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, "Well 4\tPump house tap\tNorth field\t3/14/2006 09:15\n");
    EXPECT_EQ(r.err, "kolvware-cli: " + data("damaged.kv5") +
                         " is damaged: 1 of its 1 samples are damaged (Well 4); kolvware-cli check "
                         "names every problem\n");

    const fs::path empty = dir_ / "empty.kv5";
    // An empty file, which the listing and the report must both refuse as not being a data file.
    std::ofstream(empty).close();
    const fs::path report = dir_ / "report.txt";
    // A text report that starts with a report's Filename line and a sample marker, without the
    // data-file header; it must be refused all the same.
    std::ofstream(report) << "Filename: wells.kv5\r\n~<START SAMPLE~Well 4>\r";
    for (const fs::path& foreign : {empty, report}) {
        SCOPED_TRACE(foreign.string());
        for (const char* command : {"list", "report"}) {
            std::vector<std::string> args = {command};
            // The report needs its kind before the file and "--all" after it, giving "report text
            // FILE --all"; the list command gets only the file.
            if (args[0] == "report") args.push_back("text");
            args.push_back(foreign.string());
            if (args[0] == "report") args.push_back("--all");
            r = run(args);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(foreign.string() + " is not a KOLV-WARE data file"),
                      std::string::npos)
                << r.err;
        }
    }
}

TEST_F(CliTest, ControlCharactersFromTheFileAreShownNotObeyed) {
    // A damaged name with an escape sequence, NUL, DEL and two bytes that become C1 controls.
    const std::string name("Well \x1b[2J\x00\x7f\x90\x9d 4", 15);
    std::string intact = ReadAll(data("wells.kv5"));
    // Each search starts after the name just put in, and that name does not contain "Well 4", so
    // no replacement is found again and the loop ends.
    for (std::size_t at = intact.find("Well 4"); at != std::string::npos;
         at = intact.find("Well 4", at + name.size())) {
        // Replaces the 6 bytes of "Well 4" with the 15 bytes of the damaged name.
        intact.replace(at, 6, name);
    }
    const fs::path path = dir_ / "escapes.kv5";
    // Written in binary mode so that the control bytes and the file's carriage returns reach the
    // disk as they are.
    std::ofstream(path, std::ios::binary) << intact;
    // On the terminal each control byte is shown as a backslash, x and two lowercase hex digits,
    // while printable bytes are shown as they are.
    const std::string shown = "Well \\x1b[2J\\x00\\x7f\\x90\\x9d 4";
    Outcome r = run({"list", path.string()});
    EXPECT_EQ(r.exitCode, 0);
    // Only the first tab-separated field, the name, is compared.
    EXPECT_EQ(r.out.substr(0, r.out.find('\t')), shown);
    // A report written to a file keeps every byte of the name.
    const fs::path report = dir_ / "report.txt";
    r = run({"report", "text", path.string(), "--all", "-o", report.string()});
    EXPECT_EQ(r.exitCode, 0);
    // Unlike the listing, the report file must hold the raw bytes of the name.
    EXPECT_NE(ReadAll(report).find(name), std::string::npos);
}

TEST_F(CliTest, CheckNamesEveryProblemAndNeverChangesTheFile) {
    const std::string intact = ReadAll(data("wells.kv5"));
    const fs::path cut = dir_ / "cut.kv5";
    // The copy is cut just before the first R2 field, so one tester record and the file's trailer
    // are missing.
    std::ofstream(cut, std::ios::binary) << intact.substr(0, intact.find("~<R2~"));
    const fs::path report = dir_ / "report.txt";
    // A text report's first line, which has no data-file header.
    std::ofstream(report) << "Filename: wells.kv5\r\n";
    const struct {
        std::string path;
        int exitCode;
        std::string out;
        const char* errContains;
    } cases[] = {
        {data("wells.kv5"), 0, "2 samples, 0 damaged, 0 problems\n", ""},
        {cut.string(), 3,
         "offset " + std::to_string(intact.find("~<R2~")) +
             ", sample Well 4: tester IRB-01 is cut short: the field R2 is missing\n"
             "offset " +
             std::to_string(intact.find("~<R2~")) +
             ": the trailer ~<END KOLVWARE DATA FILE>~ is missing\n"
             "1 samples, 1 damaged, 2 problems\n",
         ""},
        {report.string(), 3,
         "offset 0: the file does not begin with the data-file header ~<KOLVWAREV5>\n"
         "0 samples, 0 damaged, 1 problems\n",
         ""},
        {(dir_ / "missing.kv5").string(), 1, "", "cannot read"},
        {"/dev/zero", 1, "", "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Files that can be read are saved first to check later that the check command left them
        // as they were; the exit code 1 cases are a missing file and /dev/zero, which would never
        // stop being read.
        const std::string before = c.exitCode == 1 ? "" : ReadAll(c.path);
        const Outcome r = run({"check", c.path});
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, c.out);
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
        // The check command reads the file only; its bytes after the run must equal those before.
        if (c.exitCode != 1) {
            EXPECT_EQ(ReadAll(c.path), before);
        }
    }
}

TEST_F(CliTest, DamagedSamplesAreListedWithTheirOwnFields) {
    const std::string intact = ReadAll(data("wells.kv5"));
    // Removes the first occurrence of `part`; if it is not found, the failure is reported and the
    // text is returned whole.
    auto without = [](std::string text, const std::string& part) {
        const std::size_t at = text.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        if (at != std::string::npos) text.erase(at, part.size());
        return text;
    };
    // Well 4 lost its name and general location: its row shows them empty, not Brunnen's, so
    // Brunnen is not listed twice.
    const std::string damaged =
        without(without(intact, "~<SN~Well 4>ESN~\r"), "~<GL~North field>EGL~\r");
    const fs::path path = dir_ / "damaged.kv5";
    std::ofstream(path, std::ios::binary) << damaged;
    Outcome r = run({"list", path.string()});
    EXPECT_EQ(r.exitCode, 3);
    // The second row is Brunnen's and stands only once, so fields from the next sample did not
    // fill Well 4's empty places.
    EXPECT_EQ(r.out,
              "\tPump house tap\t\t3/14/2006 09:15\n"
              "Brunnen Z\xC3\xBCrich\tHahn 2\tS\xC3\xBC"
              "d\t3/15/2006 10:30\n");

    // Two samples with one name are both listed; interpret takes the first of them.
    const std::string firstBlock = intact.substr(
        intact.find("~<START SAMPLE~Well 4>"),
        intact.find("~<START SAMPLE~Brunnen") - intact.find("~<START SAMPLE~Well 4>"));
    std::string twice = intact;
    // The copy goes before the trailer without its D1 field and without "Pump house tap", so its
    // row shows that field empty and the two Well 4 rows differ.
    twice.insert(twice.find("~<END KOLVWARE DATA FILE>~"),
                 without(without(firstBlock, "~<D1~02>ED1~"), "Pump house tap"));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << twice;
    r = run({"list", path.string()});
    EXPECT_EQ(r.exitCode, 3);  // the copy lost its field D1
    EXPECT_EQ(r.out,
              "Well 4\tPump house tap\tNorth field\t3/14/2006 09:15\n"
              "Brunnen Z\xC3\xBCrich\tHahn 2\tS\xC3\xBC"
              "d\t3/15/2006 10:30\n"
              "Well 4\t\tNorth field\t3/14/2006 09:15\n");
    r = run({"interpret", path.string(), "--sample", "Well 4", "--tester", "IRB-01"});
    EXPECT_EQ(r.exitCode, 0);
    // This family code is the one Well 4's IRB-01 gives in the intact file, so the first sample of
    // that name was taken.
    EXPECT_NE(r.out.find("Family Code: BC BC RC \n"), std::string::npos) << r.out;
}

TEST_F(CliTest, HelpOnEveryCommand) {
    for (const char* command : {"list", "check", "calc", "interpret", "chart", "report"}) {
        SCOPED_TRACE(command);
        const Outcome r = run({command, "--help"});
        EXPECT_EQ(r.exitCode, 0);
        // Every command's help must exit 0 on standard output and hold an example line.
        EXPECT_NE(r.out.find("Example: kolvware-cli"), std::string::npos) << r.out;
    }
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind with start 0 only matches at the beginning, so this checks that the version text
    // starts with "kolvware-cli 5.".
    EXPECT_EQ(version.out.rfind("kolvware-cli 5.", 0), 0u) << version.out;
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* command : {"list", "check", "calc", "interpret", "chart", "report"}) {
        EXPECT_NE(r.out.find(command), std::string::npos);
    }
}

// The chart command draws the output page of a ZIP sample: SLYM at 28 C reacting on day 2 (early,
// pale red) in ring 1 and not yet in ring 2.
class ChartCliTest : public CliTest {
  protected:
    // Writes a data file with a ZIP sample, Well 7, which the chart draws, and a normal sample,
    // Tap 1, which RefusesWhatItCannotDraw expects the chart to turn away.
    void SetUp() override {
        CliTest::SetUp();
        kolv::testing::ZipFixture f;
        f.addSample("Well 7", "28 C", {15, 30});
        f.addTesters("SLYM", {"02", "00"});
        f.addSample("Tap 1", "22 C", {}, false);
        f.addTesters("IRB", {"02"});
        file_ = (dir_ / "wells.kv5").string();
        std::ofstream(file_, std::ios::binary) << f.document << "\r\n";
    }

    // A point in the middle of ring 1's band right of the vial, at `dpi`: the ring lies at
    // 1200, 840 (1455 x 255 twips) on the page.
    static QPoint RingOnePoint(double dpi) {
        // There are 1440 twips to the inch, so at 96 dpi one twip is 96 / 1440 of a pixel.
        const double scale = dpi / 1440.0;
        // The point is 120 twips inside the ring's right end and 127 twips, about half the ring's
        // height, below its top; at 96 dpi it is (169, 64).
        return QPoint(qRound((1200 + 1455 - 120) * scale), qRound((840 + 127) * scale));
    }

    std::string file_;
};

TEST_F(ChartCliTest, DrawsThePageAsPngJpegOrPdf) {
    const struct {
        const char* output;
        std::vector<std::string> options;
        QSize size;    // of a picture
        QColor ring1;  // of a picture
    } cases[] = {
        {"chart.png", {}, {713, 497}, QColor(255, 150, 150)},
        {"chart grey.PNG", {"--bw"}, {713, 497}, QColor(80, 80, 80)},
        {"chart.png", {"--dpi", "192"}, {1426, 994}, QColor(255, 150, 150)},
        {"chart.jpg", {}, {713, 497}, QColor(255, 150, 150)},
        {"chart.jpeg", {"--bw", "--dpi", "48"}, {357, 249}, QColor(80, 80, 80)},
        {"chart.pdf", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.output) + (c.options.empty() ? "" : " " + c.options[0]));
        const fs::path out = dir_ / c.output;
        // The old file is removed so that the existence check below shows this run wrote the
        // output.
        fs::remove(out);
        std::vector<std::string> args = {"chart", file_, "--sample", "Well 7", "-o", out.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(fs::exists(out));
        // Only the PDF case leaves the size empty; it is checked as a document rather than decoded
        // as a picture.
        if (c.size.isEmpty()) {
            // One landscape page.
            const std::string pdf = ReadAll(out);
            EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
            // "/Count 1" shows a single page, and a MediaBox wider than tall shows landscape.
            EXPECT_NE(pdf.find("/Count 1\n"), std::string::npos);
            std::smatch box;
            ASSERT_TRUE(std::regex_search(pdf, box,
                                          std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")));
            EXPECT_GT(std::stod(box[1]), std::stod(box[2]));
            continue;
        }
        const QImage picture(QString::fromStdString(out.string()));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), c.size);
        // The page is taken as 10695 twips wide, so the width in pixels gives the resolution back:
        // 713 * 1440 / 10695 = 96, and 1426 gives 192.
        const double dpi = c.size.width() * 1440.0 / 10695.0;
        if (out.extension() == ".jpg" || out.extension() == ".jpeg") {
            // The JFIF header names the resolution in dots per inch.
            const std::string jpeg = ReadAll(out);
            ASSERT_GT(jpeg.size(), 18u);
            // In a JFIF file the APP0 segment's name stands at byte 6, the density unit at byte
            // 13, where 1 means dots per inch, and the horizontal density in bytes 14 and 15, high
            // byte first.
            EXPECT_EQ(jpeg.substr(6, 5), std::string("JFIF\0", 5));
            EXPECT_EQ(jpeg[13], 1);
            EXPECT_EQ(
                (static_cast<unsigned char>(jpeg[14]) << 8) | static_cast<unsigned char>(jpeg[15]),
                std::lround(dpi));
        }
        const QColor ring = picture.pixelColor(RingOnePoint(dpi));
        // The colour of ring 1 is pale red in colour and dark grey with --bw; a summed difference
        // of up to 24 over the three channels allows for JPEG's lossy colours.
        EXPECT_LE(std::abs(ring.red() - c.ring1.red()) + std::abs(ring.green() - c.ring1.green()) +
                      std::abs(ring.blue() - c.ring1.blue()),
                  24)
            << ring.name().toStdString();
    }
}

TEST_F(ChartCliTest, RefusesWhatItCannotDraw) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {"a normal sample",
         {"chart", file_, "--sample", "Tap 1", "-o", (dir_ / "tap.png").string()},
         1,
         "Tap 1 is not a ZIP sample"},
        {"a missing sample",
         {"chart", file_, "--sample", "Well 8", "-o", (dir_ / "tap.png").string()},
         1,
         "holds no sample named \"Well 8\""},
        {"an unknown picture type",
         {"chart", file_, "--sample", "Well 7", "-o", (dir_ / "tap.gif").string()},
         2,
         ".png, .jpg, .jpeg or .pdf"},
        {"a resolution out of range",
         {"chart", file_, "--sample", "Well 7", "-o", (dir_ / "tap.png").string(), "--dpi", "0"},
         2,
         "--dpi"},
        {"a picture where a folder stands",
         {"chart", file_, "--sample", "Well 7", "-o", dir_.string() + "/taken.png"},
         1,
         "cannot write"},
        {"a JPEG where a folder stands",
         {"chart", file_, "--sample", "Well 7", "-o", dir_.string() + "/taken.jpg"},
         1,
         "It is a folder, not a file."},
    };
    // These folders stand where the last two cases want to write their pictures, so the writes
    // must fail.
    fs::create_directories(dir_ / "taken.png");
    fs::create_directories(dir_ / "taken.jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // No failing case may leave a picture behind; tap.png and tap.gif are the names that the
        // first four cases write to.
        EXPECT_FALSE(fs::exists(dir_ / "tap.png"));
        EXPECT_FALSE(fs::exists(dir_ / "tap.gif"));
    }
}

}  // namespace

// On a full disk every output says it failed, exits 1 and leaves the file that was there whole.
TEST_F(ChartCliTest, AFullDiskFailsEveryOutputAndKeepsTheOldFile) {
    // The old content that every failing write must leave as it is.
    const std::string old(3000, 'o');
    const std::vector<std::vector<std::string>> cases = {
        {"chart", file_, "--sample", "Well 7", "-o"},
        {"chart", file_, "--sample", "Well 7", "-o"},
        {"chart", file_, "--sample", "Well 7", "-o"},
        {"report", "text", file_, "--all", "-o"},
        {"report", "export", file_, "--all", "--interpret", "-o"},
    };
    // Each name goes with the case at the same index; the name is appended after that case's "-o".
    const char* outputs[] = {"chart.png", "chart.jpg", "chart.pdf", "report.txt", "export.txt"};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(outputs[i]);
        const fs::path out = dir_ / outputs[i];
        // The old file is written before the limit is set.
        std::ofstream(out, std::ios::binary) << old;
        std::vector<std::string> args = cases[i];
        args.push_back(out.string());
        Outcome r;
        {
            // Room for the messages, not for the output.
            kolv::test::FileSizeLimit full(512);
            // The limit lives only inside this block, so the checks below can read the files
            // again.
            r = run(args);
        }
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("kolvware-cli: cannot write " + out.string() + ": "),
                  std::string::npos)
            << r.err;
        // The failed write must leave the old file byte for byte.
        EXPECT_EQ(ReadAll(out), old);
    }
    std::vector<std::string> left;
    // Lists what is left in the test folder after all five failures.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    // The folder may hold only the five old outputs, the out and err files and the data file, so
    // the failed writes left no other file behind.
    EXPECT_EQ(left, (std::vector<std::string>{"chart.jpg", "chart.pdf", "chart.png", "err",
                                              "export.txt", "out", "report.txt", "wells.kv5"}));
}
