// Runs the built tornesk-export as a user would and checks what it prints
// and how it exits.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/AlignmentText.h"
#include "interaction/RigidMatrix.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SyntheticScan.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WholeFile.h"

namespace {

// What one run of the tool left behind. The exit code stays -1 when the tool did not end by
// itself, for example when a signal killed it.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Makes one shell word of any text. Inside single quotes the shell leaves everything alone except
// the closing quote, so a quote in the text closes the word, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'.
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
        // system() returns a wait status, not the exit code, which has to be taken out of it.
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

// A locale with a decimal comma must change neither reading nor printing: the centroid stays
// "-0.25", not "-0,25".
TEST_F(ExportToolTest, InfoIsTheSameInACommaDecimalLocale) {
    const Outcome outcome = Run({"--info", kInfoScan}, "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, ExpectedInfo(kInfoScan));
}

// The second cloud has five points, edges and a picture. The summary must still show the two
// points and empty sidecars of the main file, so nothing of the second may leak into it.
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

// The failure sets the exit code and the error text, but the summary of the main file is still
// complete.
TEST_F(ExportToolTest, AFailedSecondCloudStillPrintsTheMainSummary) {
    const std::string missing = scratch.File("missing.pts");
    const Outcome outcome = Run({"--second", missing, "--info", kInfoScan});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, ExpectedInfo(kInfoScan));
    EXPECT_EQ(outcome.err, "Could not open file " + missing + ": No such file or directory\n");
}

TEST_F(ExportToolTest, SidecarsAreFoundFromTheWholePathHoweverItIsSpelled) {
    // The last three characters of the whole path are replaced, as in the
    // viewer: for a point file "abc/a" they are "c/a", whatever the spelling.
    ASSERT_EQ(mkdir(scratch.File("abc").c_str(), 0755), 0);
    scratch.Write("abc/a", "0 0 0\n1 0 0\n0 1 0\n");
    // The whole path ends in "abc/a". Without its last three characters, "c/a", and with "edg" put
    // in their place, it ends in "abedg", a file beside the folder. Its one edge tells it apart
    // from the two in "abc/edg".
    scratch.Write("abedg", "0 1\n");
    // What the spellings alone would have found: nothing for "a", this for "./a".
    scratch.Write("abc/edg", "0 1\n1 2\n");
    for (const std::string& name : {std::string("a"), std::string("./a"), scratch.File("abc/a")}) {
        SCOPED_TRACE(name);
        // The short names only work from inside the folder. The redirections are opened after the
        // cd, so the scratch paths have to be absolute.
        const Outcome outcome = Run({"--info", name}, "cd " + Quoted(scratch.File("abc")) + " &&");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_NE(outcome.out.find("\nedges: 1\n"), std::string::npos) << outcome.out;
    }
}

TEST_F(ExportToolTest, NoExportOverwritesAFileOfTheScan) {
    // Works on copies, so that a failure of the tool cannot destroy the fixtures. The three share
    // the stem "scan", which is how the tool finds the other two as sidecars.
    const std::string scan = scratch.Write("scan.pts", ReadFixture("cli-info-scan.pts"));
    const std::string triangles = scratch.Write("scan.trg", ReadFixture("cli-info-scan.trg"));
    const std::string picture = scratch.Write("scan.ppm", ReadFixture("cli-info-scan.ppm"));
    const std::string scanBytes = ReadWholeFile(scan);
    const std::string reason = ": Invalid argument (it is a file of the scan being read)\n";
    // The scan under its own name, the same file under another spelling, and two sidecars. The
    // second row shows that comparing path texts would not be enough.
    const struct {
        std::string option;
        std::string target;
    } cases[] = {
        {"--raw", scan},
        {"--vrml", scratch.Path() + "/./scan.pts"},
        {"--rhino-faces", triangles},
        {"--rhino-points", picture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option + " " + c.target);
        const Outcome outcome = Run({c.option, c.target, scan});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.err, "tornesk-export: Could not open file " + c.target + reason);
    }
    // The error alone does not prove that the files were left alone, for a file could be emptied
    // before the refusal. Their bytes are compared after the last run.
    EXPECT_EQ(ReadWholeFile(scan), scanBytes);
    EXPECT_EQ(ReadWholeFile(triangles), ReadFixture("cli-info-scan.trg"));
    EXPECT_EQ(ReadWholeFile(picture), ReadFixture("cli-info-scan.ppm"));
}

TEST_F(ExportToolTest, StandardOutputIsWrittenIntoAndNeverReplaced) {
    const std::string log = scratch.Write("log", "earlier lines\n");
    // Run would send the output to a file of its own, so the command is built by hand. The log is
    // opened for appending, as a shell user might collect output.
    const std::string command = "{ " + Quoted(TORNESK_EXPORT_TOOL) +
                                " --rhino-points /dev/stdout " + Quoted(kInfoScan) + "; } >>" +
                                Quoted(log);
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = ReadWholeFile(log);
    // The first 14 characters are the line that was there before, the next 7 the heading of the
    // export.
    EXPECT_EQ(text.substr(0, 21), "earlier lines\nPoints\n") << text;
    // No temporary file may be left beside the log.
    EXPECT_EQ(scratch.List(), std::vector<std::string>{"log"});
}

TEST_F(ExportToolTest, ASummaryThatCannotBeWrittenIsAFailure) {
    // Writing to this device fails for lack of space. Making the device node needs rights that a
    // normal user lacks; then the name comes back empty and the test is skipped.
    const std::string full = scratch.Device("full");
    if (full.empty()) {
        GTEST_SKIP() << "no device node of our own can be made here (not root)";
    }
    const std::string err = scratch.File("err");
    const std::string command = Quoted(TORNESK_EXPORT_TOOL) + " --info " + Quoted(kInfoScan) +
                                " >" + Quoted(full) + " 2>" + Quoted(err);
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadWholeFile(err),
              "tornesk-export: could not write the summary: No space left on device\n");
}

// The tool ends with 0 when it did its work, 1 when a file failed and 64 when the command line was
// wrong. A wrong command line also prints the usage after the error.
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
        // Only the start is compared, since the usage text that follows is long. An output shorter
        // than the expected start is taken whole and fails the comparison.
        EXPECT_EQ(outcome.out.substr(0, c.outStart.size()), c.outStart);
        EXPECT_EQ(outcome.err.substr(0, c.errStart.size()), c.errStart);
        // An empty start would match any output, so here it means that the stream must be empty.
        if (c.outStart.empty()) {
            EXPECT_EQ(outcome.out, "");
        }
        if (c.errStart.empty()) {
            EXPECT_EQ(outcome.err, "");
        }
    }
}

}  // namespace

namespace {

// --align on made-up scans of one bumpy surface, far from the origin as real
// scans are; the first is the second carried off by the inverse of truth.
class AlignToolTest : public ExportToolTest {
  protected:
    // The scratch folder belongs to the base class and exists by now, so the second scan can be
    // written here, anew for each test.
    AlignToolTest() {
        SurfaceSampling sampling;
        sampling.columns = sampling.rows = 40;
        for (const Vector3& p : SampleSurface(sampling)) {
            surface.emplace_back(100.0 + p.x, -40.0 + p.y, 880.0 + p.z);
        }
        second = WritePoints("second.pts", surface);
    }

    std::string WritePoints(const std::string& name, const std::vector<Vector3>& points) {
        std::string text;
        for (const Vector3& p : points) {
            char line[96];
            // 17 significant digits bring back the same double when read, so the text adds no
            // error to the tight limits below. A number takes at most 24 characters; three of them
            // with two spaces, the line end and the closing null need 76 of the 96 bytes.
            std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", p.x, p.y, p.z);
            text += line;
        }
        return scratch.Write(name, text);
    }

    std::string WriteMatrix(const std::string& name, const RigidTransform& transform) {
        return scratch.Write(name, FormatAlignmentMatrix(MatrixOf(transform)));
    }

    // The matrix in the file, which must be there.
    RigidTransform ReadMatrix(const std::string& path) {
        Matrix4 matrix;
        std::string error;
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. A file
        // that does not parse fails the test, but the function goes on.
        EXPECT_TRUE(ParseAlignmentMatrix(ReadWholeFile(path), matrix, error)) << error;
        return RigidTransformOf(matrix);
    }

    std::vector<Vector3> surface;
    std::string second;
};

// The three lines must be the whole output. The character sets let through a number like 1e-08 but
// not "nan" or "inf", and the iterations cannot be 0.
bool IsReport(const std::string& out) {
    static const std::regex report(
        "rms: [0-9.e+-]+\noverlap: [0-9.e+-]+\niterations: [1-9][0-9]*\n");
    return std::regex_match(out, report);
}

TEST_F(AlignToolTest, WritesTheMatrixThatCarriesTheFirstScanOntoTheSecond) {
    // Turned about the scan's middle, as a hand alignment would leave it.
    const Vector3 middle(100.5, -39.5, 880.05);
    const RigidTransform turn = TurnAndShift(3.0, -2.0, 4.0, Vector3());
    const Vector3 turned = turn.Apply(middle);
    RigidTransform truth = turn;
    // The turn alone is about the origin and would swing a scan 880 away far off. Adding middle
    // minus turned brings the middle back to its place, so in all truth moves it by just (0.02,
    // -0.03, 0.01).
    truth.translation =
        Vector3(middle.x - turned.x + 0.02, middle.y - turned.y - 0.03, middle.z - turned.z + 0.01);
    const std::string first = WritePoints("first.pts", Moved(surface, Inverse(truth)));
    const std::string out = scratch.File("out.txt");
    const Outcome outcome = Run({"--align", out, "--second", second, first});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_TRUE(IsReport(outcome.out)) << outcome.out;
    // Both scans hold the same surface points, so once aligned each has its partner.
    EXPECT_NE(outcome.out.find("\noverlap: 1\n"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.err, "");
    const RigidTransform found = ReadMatrix(out);
    EXPECT_LT(AngleBetweenDegrees(found, truth), 1e-6);
    // Compared at the scan and not by the translations, which belong to the origin: a turn wrong
    // by 1e-6 degrees would change a translation by about 1.5e-5 at a distance of 880, though the
    // scans still fit.
    EXPECT_LT(DistanceAt(found, truth, middle), 1e-6);
}

// Shifted by twice its size, the first scan meets the second nowhere; told
// where to start, it aligns.
TEST_F(AlignToolTest, StartsFromTheInitialMatrix) {
    const RigidTransform truth = TurnAndShift(0.0, 0.0, 2.0, Vector3(3.0, 0.0, 0.0));
    const std::string first = WritePoints("first.pts", Moved(surface, Inverse(truth)));
    RigidTransform nearTruth = truth;
    // The start has the right turn and is off by 0.02 along x, which is left for the refinement to
    // find.
    nearTruth.translation.x -= 0.02;
    const std::string initial = WriteMatrix("initial.txt", nearTruth);
    const std::string out = scratch.File("out.txt");

    const Outcome alone = Run({"--align", out, "--second", second, first});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(alone.err,
              "tornesk-export: The scans do not overlap enough to refine their alignment\n");
    // Must come before the second run, which writes this file. A failed alignment leaves no matrix
    // that could be taken for a result.
    EXPECT_FALSE(std::filesystem::exists(out));

    const Outcome started = Run({"--align", out, "--initial", initial, "--second", second, first});
    EXPECT_EQ(started.exitCode, 0) << started.err;
    EXPECT_TRUE(IsReport(started.out)) << started.out;
    EXPECT_LT(AngleBetweenDegrees(ReadMatrix(out), truth), 1e-6);
}

TEST_F(AlignToolTest, RefusesWhatItCannotAlign) {
    const std::string first = WritePoints("first.pts", surface);
    // Four points can be read without trouble, so the refusal comes from the alignment and not
    // from opening the file.
    const std::string few = WritePoints("few.pts", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}});
    // Both matrices are well formed, with 16 numbers and a last row of 0 0 0 1. One is refused for
    // a number that is not finite, the other because its diagonal of 2 doubles lengths, which a
    // turn and a shift cannot do.
    const std::string notFinite =
        scratch.Write("nan.txt", "1 0 0 nan\n0 1 0 0\n0 0 1 0\n0 0 0 1\n");
    const std::string scaled = scratch.Write("scaled.txt", "2 0 0 0\n0 2 0 0\n0 0 2 0\n0 0 0 1\n");
    const std::string missing = scratch.File("missing");
    const std::string out = scratch.File("out.txt");
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"--align", out, "--second", missing, first},
         1,
         "Could not open file " + missing + ": No such file or directory\n"},
        {{"--align", out, "--second", second, missing},
         1,
         "Could not open file " + missing + ": No such file or directory\n"},
        {{"--align", out, "--initial", missing, "--second", second, first},
         1,
         "tornesk-export: Could not open file " + missing + "\n"},
        {{"--align", out, "--initial", notFinite, "--second", second, first},
         1,
         "tornesk-export: " + notFinite + ": not an alignment matrix: a number is not finite\n"},
        {{"--align", out, "--initial", scaled, "--second", second, first},
         1,
         "tornesk-export: " + scaled + ": not an alignment matrix: not only a turn and a shift\n"},
        {{"--align", out, "--second", few, first},
         1,
         "tornesk-export: The scans have too few points to align\n"},
        {{"--align", scratch.File("no-folder/out.txt"), "--second", second, first},
         1,
         "tornesk-export: Could not open file " + scratch.File("no-folder/out.txt") +
             ": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        // The fourth argument is the initial matrix where one is given and the second scan
        // otherwise, which tells most rows apart.
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments[3]);
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // Options that lack their partner, --align without --second and --initial without --align, are
    // mistakes of the command line and not of a file, hence the other exit code.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--align", out, first},
          std::vector<std::string>{"--initial", out, "--second", second, first}}) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, 64);
        EXPECT_NE(outcome.err.find("--align"), std::string::npos) << outcome.err;
    }
}

}  // namespace
