// kolvware-cli trend end to end: the built program writes a location's table as CSV, its chart
// with the table as PNG and PDF, and refuses wrong outputs and unknown locations.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/trends/trend_fixture.h"

namespace {

namespace fs = std::filesystem;

using Outcome = kolv::testing::CliOutcome;
using kolv::testing::ReadAll;

// Each test gets its own temporary directory, named by process id and test name, so concurrent
// runs and tests never share a data file or an output.
class TrendCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kolvware-cli-trend-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        kolv::testing::TrendFixture f = kolv::testing::WellHistory();
        // "Z\xFC" is the Windows-1252 spelling of the general location. The test later asks for it
        // in UTF-8.
        f.addSample("Brunnen 1", "Z\xFCrich", "Hahn 2", "6/1/2006");
        f.addTester("SRB", {{"03", "BB"}});
        // Binary mode keeps the "\r\n" written after the document from being translated on
        // platforms that convert line ends.
        std::ofstream(dir_ / "wells.kv5", std::ios::binary) << f.document << "\r\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Every call starts with "trend" and the data file, so cases list only options. The program
    // runs with dir_ as its working directory, so a relative output like "t.csv" resolves inside
    // dir_.
    Outcome run(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"trend", (dir_ / "wells.kv5").string()};
        all.insert(all.end(), args.begin(), args.end());
        return kolv::testing::RunCli(all, dir_);
    }
    std::string out(const char* name) { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(TrendCommandTest, WritesTheTableAsCsv) {
    const Outcome r = run(
        {"--location", "North field", "--specific", "Well 4", "--risks", "-o", out("well4.csv")});
    EXPECT_EQ(r.exitCode, 0);
    // The warning counts one Well 4 sample whose start date cannot be read. It is left out of the
    // table, yet the run still exits with 0.
    EXPECT_EQ(r.err, "kolvware-cli: 1 sample without a readable start date is not shown.\n");
    // Rows come in start-date order and end in CR LF. Aggressivity and population cells stay empty
    // for a tester type the sample did not use.
    EXPECT_EQ(ReadAll(out("well4.csv")),
              "Start Date,Sample Name,Specific Location,Incub. Temp.,IRB Aggressivity,"
              "IRB Population (cfu/ml),SRB Aggressivity,SRB Population (cfu/ml),"
              "SLYM Aggressivity,SLYM Population (cfu/ml),Corrosion,Plugging,Health Risk\r\n"
              "1/10/2006,Well 4 Jan,Well 4,28 C,,,Medium,151 T,,,7.2,0,0\r\n"
              "2/1/2006,Well 4 Feb am,Well 4,22 C,Low,8,,,Medium,11.1 T,1.4,2.1,0\r\n"
              "2/1/2006,Well 4 Feb pm,Well 4,22 C,Medium,550,,,,,1.5,1,2.5\r\n"
              "3/14/2006,Well 4 March,Well 4,22 C,High,141 T,No reaction,,,,2,9,0\r\n");

    // All specific locations; a location given in UTF-8 finds the one stored in Windows-1252.
    ASSERT_EQ(run({"--location", "North field", "-o", out("north.csv")}).exitCode, 0);
    const std::string north = ReadAll(out("north.csv"));
    // Six line ends: the header plus five rows, one more than Well 4 alone because the Pump house
    // sample is now included.
    EXPECT_EQ(std::count(north.begin(), north.end(), '\n'), 6);
    EXPECT_NE(north.find("3/1/2006,Pump house 1,Pump house,22 C,High,"), std::string::npos);
    // The UTF-8 bytes for the same name. An empty stderr also shows that the Zürich sample carries
    // a readable date.
    const Outcome zurich = run({"--location", "Z\xC3\xBCrich", "-o", out("z.csv")});
    EXPECT_EQ(zurich.exitCode, 0);
    EXPECT_EQ(zurich.err, "");
    EXPECT_NE(ReadAll(out("z.csv")).find("6/1/2006,Brunnen 1,Hahn 2,22 C,"), std::string::npos);
}

TEST_F(TrendCommandTest, DrawsTheChartWithItsTableAsPngAndPdf) {
    ASSERT_EQ(
        run({"--location", "North field", "--specific", "Well 4", "-o", out("t.png")}).exitCode, 0);
    const QImage picture(QString::fromStdString(out("t.png")), "PNG");
    ASSERT_FALSE(picture.isNull());
    // The PNG is always drawn 1100 pixels wide, whatever the table holds.
    EXPECT_EQ(picture.width(), 1100);

    ASSERT_EQ(run({"--location", "North field", "--risks", "-o", out("t.pdf")}).exitCode, 0);
    const std::string pdf = ReadAll(out("t.pdf"));
    // rfind with position 0 is a starts-with test for the PDF signature.
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    // No image object in the PDF means the chart and table are not embedded there as a picture.
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
}

// Exit code 2 marks a usage error (wrong extension, missing --location), and 1 marks a location
// that holds no sample. Matching is case-sensitive, so "north Field" fails.
TEST_F(TrendCommandTest, RefusesWrongOutputsAndUnknownLocations) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"--location", "North field", "-o", "t.jpg"},
         2,
         "kolvware-cli: t.jpg: the output must be a .png, .pdf or .csv file\n"},
        {{"--location", "north Field", "-o", "t.csv"}, 1, "holds no sample at \"north Field\"\n"},
        {{"--location", "North field", "--specific", "Well 9", "-o", "t.csv"},
         1,
         "holds no sample at \"North field\", \"Well 9\"\n"},
        {{"--location", "\xE2\x82\xAC uro", "-o", "t.csv"}, 1, "holds no sample"},
        {{"-o", "t.csv"}, 2, "--location is required"},
    };
    for (const auto& c : cases) {
        // First and last argument together tell the cases apart in a failure report.
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // A substring search, so a prefix such as the program name may vary before the expected
        // message.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // No refused run may leave the CSV behind in dir_. For the .jpg case this shows nothing
        // was silently written as CSV either.
        EXPECT_FALSE(fs::exists(dir_ / "t.csv"));
    }
}

}  // namespace
