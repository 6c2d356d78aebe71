// Runs the built tornesk-export as a user would and checks what it prints
// and how it exits.
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Fixtures.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WholeFile.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

class ExportToolTest : public ::testing::Test {
  protected:
    // Runs the tool with the arguments (and environment settings before it).
    Outcome Run(const std::vector<std::string>& arguments, const std::string& environment = "") {
        std::string command = environment + " " + Quoted(TORNESK_EXPORT_TOOL);
        for (const std::string& argument : arguments) {
            command += ' ';
            command += Quoted(argument);
        }
        const std::string out = scratch.File("out");
        const std::string err = scratch.File("err");
        command += " >";
        command += Quoted(out);
        command += " 2>";
        command += Quoted(err);
        const int status = std::system(command.c_str());
        Outcome outcome;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadWholeFile(out);
        outcome.err = ReadWholeFile(err);
        return outcome;
    }

    TempDirectory scratch;
};

const std::string kInfoScan = FixturePath("cli-info-scan.pts");

// Two image points, a grey, a colour and a plain one, all at one place; one
// edge and one triangle line out of range; a 3 x 2 text picture.
std::string ExpectedInfo(const std::string& path) {
    return "file: " + path +
           "\n"
           "points: 5\n"
           "plain points: 1\n"
           "grey points: 1\n"
           "colour points: 1\n"
           "image points: 2\n"
           "lines skipped: 2\n"
           "edges: 4\n"
           "triangles: 2\n"
           "image: 3x2\n"
           "time stamp seconds: 3\n"
           "time stamp microseconds: 250000\n"
           "centroid: 0.12345678899999998 -0.25 1.5\n";
}

TEST_F(ExportToolTest, InfoPrintsTheSummaryOfTheOpen) {
    const Outcome outcome = Run({"--info", kInfoScan});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, ExpectedInfo(kInfoScan));
    EXPECT_EQ(outcome.err, "");
}

TEST_F(ExportToolTest, InfoIsTheSameInACommaDecimalLocale) {
    const Outcome outcome = Run({"--info", kInfoScan}, "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, ExpectedInfo(kInfoScan));
}

TEST_F(ExportToolTest, InfoWithoutSidecars) {
    const std::string bare = FixturePath("cli-info-no-sidecars.pts");
    const Outcome outcome = Run({"--second", kInfoScan, "--info", bare});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_NE(outcome.out.find("points: 2\nplain points: 2\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("edges: 0\ntriangles: 0\nimage: none\n"
                               "time stamp seconds: 0\ntime stamp microseconds: 0\n"
                               "centroid: 2 2 2\n"),
              std::string::npos)
        << outcome.out;
}

TEST_F(ExportToolTest, AFailedSecondCloudStillPrintsTheMainSummary) {
    const std::string missing = scratch.File("missing.pts");
    const Outcome outcome = Run({"--second", missing, "--info", kInfoScan});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, ExpectedInfo(kInfoScan));
    EXPECT_EQ(outcome.err, "Could not open file " + missing + ": No such file or directory\n");
}

TEST_F(ExportToolTest, ExitCodes) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string outStart;
        std::string errStart;
    };
    const std::string missing = scratch.File("missing.pts");
    const std::vector<Case> cases = {
        {{"--help"}, 0, "Usage: tornesk-export [OPTIONS] POINTFILE\n", ""},
        {{"--version"}, 0, "tornesk-export 1.0.0\n", ""},
        {{kInfoScan}, 0, "", ""},
        {{"--info", missing},
         1,
         "",
         "Could not open file " + missing + ": No such file or directory\n"},
        {{"--second", missing, kInfoScan},
         1,
         "",
         "Could not open file " + missing + ": No such file or directory\n"},
        {{}, 64, "", "tornesk-export: no point file given\nUsage: tornesk-export"},
        {{"--frobnicate", kInfoScan}, 64, "", "tornesk-export: unknown option --frobnicate\n"},
        {{kInfoScan, "--vrml"}, 64, "", "tornesk-export: --vrml needs a value\n"},
        {{"--ambient", "1.5", kInfoScan},
         64,
         "",
         "tornesk-export: --ambient takes a number from 0 to 1, not \"1.5\"\nUsage:"},
        {{"--diffuse", "1,2,1", kInfoScan}, 64, "", "tornesk-export: --diffuse takes"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += " " + argument;
        }
        SCOPED_TRACE("tornesk-export" + shown);
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.out.substr(0, c.outStart.size()), c.outStart);
        EXPECT_EQ(outcome.err.substr(0, c.errStart.size()), c.errStart);
        if (c.outStart.empty()) {
            EXPECT_EQ(outcome.out, "");
        }
        if (c.errStart.empty()) {
            EXPECT_EQ(outcome.err, "");
        }
    }
}

}  // namespace
