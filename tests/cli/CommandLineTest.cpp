/*
 * Tests the parser of the export tool's command line in process. A list of strings is turned into
 * an argument array, parsed into a CommandLine, and the outcome, the error text and the filled
 * fields are checked. The cases cover the defaults, a line that sets each option, values that must
 * be refused, the wording of errors and the rules on order: what ends the parsing and which of two
 * values counts. One test holds the help text against the table of display flags, so that the two
 * stay in step.
 */
#include "cli/CommandLine.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The array borrows the characters of the caller's strings and has no program name in front. In
// many tests that list is a temporary, gone once the statement ends, while the line is read
// afterwards, so the parser has to copy what it keeps.
ParseResult Parse(const std::vector<std::string>& arguments, CommandLine& line) {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return ParseCommandLine(int(argv.size()), argv.data(), line);
}

// With nothing but a file name, points and ambient light are on and the other display flags and
// lights are off. A changed default shows up here first.
TEST(CommandLine, DefaultsWithOnlyAPointFile) {
    CommandLine line;
    ASSERT_EQ(Parse({"scan.pts"}, line).outcome, ParseOutcome::Run);
    EXPECT_EQ(line.pointFile, "scan.pts");
    EXPECT_FALSE(line.info);
    EXPECT_FALSE(line.WantsExports());
    EXPECT_FALSE(line.WantsSnapshot());
    EXPECT_EQ(line.material.transparency, 0.0f);
    EXPECT_EQ(line.material.ambientIntensity, 1.0f);
    EXPECT_EQ(line.material.diffuseRed, 1.0f);
    EXPECT_EQ(line.material.diffuseGreen, 1.0f);
    EXPECT_EQ(line.material.diffuseBlue, 1.0f);
    EXPECT_EQ(line.material.shininess, 0.0f);
    EXPECT_EQ(line.width, 800);
    EXPECT_EQ(line.height, 600);
    const DisplayFlags& flags = line.flags;
    EXPECT_TRUE(flags.m_bPoints);
    EXPECT_FALSE(flags.m_bEdges || flags.m_bTriangles || flags.m_bTexture || flags.m_bColor ||
                 flags.m_bVertexNormals);
    EXPECT_TRUE(flags.m_bAmbient);
    EXPECT_FALSE(flags.m_bLight0 || flags.m_bLight1 || flags.m_bLight2 || flags.m_bLight3);
    EXPECT_EQ(line.background[3], 0.0f);
}

// The values differ from the defaults, so an option that was accepted but not stored would fail
// its check.
TEST(CommandLine, ReadsEveryOption) {
    CommandLine line;
    ASSERT_EQ(Parse({"--info",
                     "--vrml",
                     "a.wrl",
                     "--rhino-points",
                     "p.txt",
                     "--rhino-faces",
                     "f.txt",
                     "--raw",
                     "t.raw",
                     "--ply",
                     "s.ply",
                     "--ply-ascii",
                     "t.ply",
                     "--obj",
                     "s.obj",
                     "--gltf",
                     "s.glb",
                     "--transparency",
                     "0.25",
                     "--ambient",
                     "0.5",
                     "--diffuse",
                     "0.1,0.2,1",
                     "--shininess",
                     "1e-1",
                     "--snapshot",
                     "s.png",
                     "--size",
                     "1024x768",
                     "--show",
                     "edges,triangles,texture,color,normals",
                     "--lights",
                     "0,3",
                     "--background",
                     "1,0.5,0,0.75",
                     "--second",
                     "b.pts",
                     "a.pts"},
                    line)
                  .outcome,
              ParseOutcome::Run);
    EXPECT_TRUE(line.info);
    const std::map<ExportFormat, std::string> exports = {
        {ExportFormat::Vrml, "a.wrl"},       {ExportFormat::RhinoPoints, "p.txt"},
        {ExportFormat::RhinoFaces, "f.txt"}, {ExportFormat::RawTriangles, "t.raw"},
        {ExportFormat::Ply, "s.ply"},        {ExportFormat::PlyAscii, "t.ply"},
        {ExportFormat::Obj, "s.obj"},        {ExportFormat::Gltf, "s.glb"},
    };
    // Comparing the whole map also catches a path filed under the wrong format or one too many.
    EXPECT_EQ(line.exportPaths, exports);
    EXPECT_EQ(line.material.transparency, 0.25f);
    EXPECT_EQ(line.material.ambientIntensity, 0.5f);
    // Exact equality holds only if the text is turned into the same float as the literal, with no
    // rounding error on the way.
    EXPECT_EQ(line.material.diffuseRed, 0.1f);
    EXPECT_EQ(line.material.diffuseGreen, 0.2f);
    EXPECT_EQ(line.material.diffuseBlue, 1.0f);
    EXPECT_EQ(line.material.shininess, 0.1f);
    EXPECT_EQ(line.snapshotPath, "s.png");
    EXPECT_EQ(line.width, 1024);
    EXPECT_EQ(line.height, 768);
    const DisplayFlags& flags = line.flags;
    // Points are on by default and not in the list given, so --show replaces the default set and
    // does not add to it. The same goes for ambient light and --lights "0,3".
    EXPECT_FALSE(flags.m_bPoints);
    EXPECT_TRUE(flags.m_bEdges && flags.m_bTriangles && flags.m_bTexture && flags.m_bColor &&
                flags.m_bVertexNormals);
    EXPECT_FALSE(flags.m_bAmbient);
    EXPECT_TRUE(flags.m_bLight0 && flags.m_bLight3);
    EXPECT_FALSE(flags.m_bLight1 || flags.m_bLight2);
    EXPECT_EQ(line.background[0], 1.0f);
    EXPECT_EQ(line.background[1], 0.5f);
    EXPECT_EQ(line.background[3], 0.75f);
    EXPECT_EQ(line.secondPath, "b.pts");
    EXPECT_EQ(line.pointFile, "a.pts");
    EXPECT_TRUE(line.WantsExports());
    EXPECT_TRUE(line.WantsSnapshot());
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    // Each row breaks one rule: no file or one too many, an unknown option, a missing or empty
    // value, a number out of range or followed by other characters, a list with too few, too many,
    // empty or unknown items. In "0x600" the width is zero. NaN needs its own row because it
    // compares false with both ends of a range, so a test for "below 0 or above 1" would let it
    // through.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--info"},
        {"a.pts", "b.pts"},
        {"--bogus", "a.pts"},
        {"-i", "a.pts"},
        {"a.pts", "--vrml"},
        {"--vrml", "", "a.pts"},
        {"--ambient", "1.5", "a.pts"},
        {"--ambient", "-0.1", "a.pts"},
        {"--transparency", "0,5", "a.pts"},  // the comma of a German locale
        {"--shininess", "nan", "a.pts"},
        {"--shininess", "0.5x", "a.pts"},
        {"--diffuse", "1,1", "a.pts"},
        {"--diffuse", "1,1,1,1", "a.pts"},
        {"--diffuse", "1,,1", "a.pts"},
        {"--background", "0,0", "a.pts"},
        {"--background", "0,0,0,2", "a.pts"},
        {"--size", "800", "a.pts"},
        {"--size", "0x600", "a.pts"},
        {"--size", "800x-1", "a.pts"},
        {"--size", "100000x100000", "a.pts"},
        {"--show", "points,lines", "a.pts"},
        {"--show", "", "a.pts"},
        {"--lights", "4", "a.pts"},
        {"--lights", "ambient,", "a.pts"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        std::string shown;
        for (const std::string& argument : arguments) {
            shown += " [" + argument + "]";
        }
        SCOPED_TRACE(shown);
        // A new line for each row, so nothing set by an earlier row can hide a failure.
        CommandLine line;
        const ParseResult result = Parse(arguments, line);
        EXPECT_EQ(result.outcome, ParseOutcome::Invalid);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(CommandLine, NamesTheBadValueAndItsRange) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // The message quotes the whole value as it was typed, not just the item that was wrong:
    // "points,lines", though only "lines" is unknown.
    const Case cases[] = {
        {{"--ambient", "2", "a.pts"}, "--ambient takes a number from 0 to 1, not \"2\""},
        {{"--show", "points,lines", "a.pts"},
         "--show takes a comma list of points, edges, triangles, texture, color, normals, not "
         "\"points,lines\""},
        {{"--lights", "0,4", "a.pts"},
         "--lights takes a comma list of ambient, 0, 1, 2, 3, not \"0,4\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        CommandLine line;
        EXPECT_EQ(Parse(c.arguments, line).error, c.error);
    }
}

TEST(CommandLine, HelpNamesEveryDisplayFlagUnderItsOption) {
    // A toggle added to the table has to be added to the help text too.
    const std::string usage = UsageText();
    const std::size_t show = usage.find("--show LIST");
    const std::size_t lights = usage.find("--lights LIST");
    const std::size_t next = usage.find("--background");
    // The two parts are cut out between these positions, so the options must stand in this order
    // in the help text.
    ASSERT_TRUE(show < lights && lights < next);
    for (const DisplayFlag& flag : kDisplayFlags) {
        SCOPED_TRACE(flag.listName);
        const bool inShow = flag.list == FlagList::Show;
        const std::string part =
            inShow ? usage.substr(show, lights - show) : usage.substr(lights, next - lights);
        // The leading space and the check of the character after it make this a whole-word search:
        // " color," counts, while a longer word that merely starts with "color" does not. After
        // such a near miss the search goes on one character further.
        std::string word = " ";
        word += flag.listName;
        bool listed = false;
        for (std::size_t at = part.find(word); at != std::string::npos && !listed;
             at = part.find(word, at + 1)) {
            // A match at the very end of the part reads the string's closing null character, which
            // is allowed and counts as not listed.
            const char after = part[at + word.size()];
            listed = after == ',' || after == ' ';
        }
        EXPECT_TRUE(listed) << part;
    }
}

// Arguments are judged from left to right. "--help" in front hides the bad option behind it, but a
// bad option in front is refused before "--help" is reached.
TEST(CommandLine, HelpAndVersionEndTheParsing) {
    CommandLine line;
    EXPECT_EQ(Parse({"--help", "--bogus"}, line).outcome, ParseOutcome::Help);
    EXPECT_EQ(Parse({"--version"}, line).outcome, ParseOutcome::Version);
    EXPECT_EQ(Parse({"--bogus", "--help"}, line).outcome, ParseOutcome::Invalid);
}

// After "--" a name may start with dashes, while options given before it still count.
TEST(CommandLine, DoubleDashMakesTheRestFileNames) {
    CommandLine line;
    ASSERT_EQ(Parse({"--info", "--", "--odd name.pts"}, line).outcome, ParseOutcome::Run);
    EXPECT_EQ(line.pointFile, "--odd name.pts");
    EXPECT_TRUE(line.info);
}

// A repeated option replaces the earlier value as a whole. The second --show leaves points and
// normals on and turns edges off again; the two lists are not merged.
TEST(CommandLine, LaterValuesWin) {
    CommandLine line;
    ASSERT_EQ(Parse({"--size", "10x10", "--size", "20x30", "--show", "edges", "--show",
                     "points,normals", "a.pts"},
                    line)
                  .outcome,
              ParseOutcome::Run);
    EXPECT_EQ(line.width, 20);
    EXPECT_EQ(line.height, 30);
    EXPECT_TRUE(line.flags.m_bPoints && line.flags.m_bVertexNormals);
    EXPECT_FALSE(line.flags.m_bEdges);
}

}  // namespace
