// kolvware-cli end to end: the built program run on small data files, its output, messages and
// exit codes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (const char c : arg) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kolvware-cli-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Outcome run(const std::vector<std::string>& args) {
        std::string command = Quoted(KOLV_BIN_DIR "/kolvware-cli");
        for (const std::string& arg : args) {
            command += ' ';
            command += Quoted(arg);
        }
        command += " >" + Quoted(dir_ / "out") + " 2>" + Quoted(dir_ / "err");
        const int status = std::system(command.c_str());
        Outcome result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadAll(dir_ / "out");
        result.err = ReadAll(dir_ / "err");
        return result;
    }

    static std::string data(const char* name) {
        return std::string(KOLV_TEST_DATA_DIR "/cli/") + name;
    }

    fs::path dir_;
};

TEST_F(CliTest, ListsSamplesInFileOrder) {
    const Outcome r = run({"list", data("wells.kv5")});
    EXPECT_EQ(r.exitCode, 0);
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
        {{"--type", "F-COLI", "--temp", "22", "--hours", "1"}, 0, " 1.29 B pacc/100ml\n", ""},
        {{"--type", "SRB", "--temp", "22", "--hours", "0"}, 0, "No Time Lag cfu/ml\n", ""},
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
    for (const auto& c : cases) {
        std::vector<std::string> args = {"calc"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string trace;
        for (const std::string& arg : args) trace += arg + " ";
        SCOPED_TRACE(trace);
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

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

    r = run({"interpret", data("wells.kv5"), "--sample", "Well 4", "--tester", "IRB-03"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "Aggressivity: \n"
              "Population (est.): No Time Lag\n"
              "Family Code: \n"
              "Interpretation of Reaction Pattern Sequence:\n"
              "IRB not detected\n");
}

TEST_F(CliTest, ErrorsExitWithTheirCodes) {
    const fs::path notData = dir_ / "notes.kv5";
    std::ofstream(notData) << "just some text\r\n";
    const struct {
        std::vector<std::string> args;
        int exitCode;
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
        {{"calc", "--type", "SRB", "--temp", "22", "--hours", "1e40"}, 2, "HOURS"},
        {{"interpret", data("wells.kv5"), "--sample", "Well 4", "--tester", "IRB-3"},
         2,
         "--tester"},
        {{"interpret", data("wells.kv5"), "--sample", "Well 4", "--tester", "XYZ-01"},
         2,
         "--tester"},
        {{"list", data("missing.kv5")}, 1, "cannot read"},
        {{"list", KOLV_TEST_DATA_DIR}, 1, "cannot read"},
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
         "no sample"},
        // Cut off inside a tester record: the sample is listed, its records are not there.
        {{"interpret", data("damaged.kv5"), "--sample", "Well 4", "--tester", "IRB-01", "--risks"},
         1,
         "no tester IRB-01"},
    };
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

TEST_F(CliTest, DamagedAndForeignFilesAreListedWithoutComplaint) {
    Outcome r = run({"list", data("damaged.kv5")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Well 4\tPump house tap\tNorth field\t3/14/2006 09:15\n");

    const fs::path empty = dir_ / "empty.kv5";
    std::ofstream(empty).close();
    r = run({"list", empty.string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(CliTest, DamagedSamplesAreListedWithTheirOwnFields) {
    const std::string intact = ReadAll(data("wells.kv5"));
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
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "\tPump house tap\t\t3/14/2006 09:15\n"
              "Brunnen Z\xC3\xBCrich\tHahn 2\tS\xC3\xBC"
              "d\t3/15/2006 10:30\n");

    // Two samples with one name are both listed; interpret takes the first of them.
    const std::string firstBlock = intact.substr(
        intact.find("~<START SAMPLE~Well 4>"),
        intact.find("~<START SAMPLE~Brunnen") - intact.find("~<START SAMPLE~Well 4>"));
    std::string twice = intact;
    twice.insert(twice.find("~<END KOLVWARE DATA FILE>~"),
                 without(without(firstBlock, "~<D1~02>ED1~"), "Pump house tap"));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << twice;
    r = run({"list", path.string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "Well 4\tPump house tap\tNorth field\t3/14/2006 09:15\n"
              "Brunnen Z\xC3\xBCrich\tHahn 2\tS\xC3\xBC"
              "d\t3/15/2006 10:30\n"
              "Well 4\t\tNorth field\t3/14/2006 09:15\n");
    r = run({"interpret", path.string(), "--sample", "Well 4", "--tester", "IRB-01"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Family Code: BC BC RC \n"), std::string::npos) << r.out;
}

TEST_F(CliTest, HelpOnEveryCommand) {
    for (const char* command : {"list", "calc", "interpret"}) {
        SCOPED_TRACE(command);
        const Outcome r = run({command, "--help"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_NE(r.out.find("Example: kolvware-cli"), std::string::npos) << r.out;
    }
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* command : {"list", "calc", "interpret"}) {
        EXPECT_NE(r.out.find(command), std::string::npos);
    }
}

}  // namespace
