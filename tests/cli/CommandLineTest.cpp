#include "cli/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

ParseResult Parse(const std::vector<std::string>& arguments, CommandLine& line) {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return ParseCommandLine(int(argv.size()), argv.data(), line);
}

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
    EXPECT_TRUE(line.show.points);
    EXPECT_FALSE(line.show.edges || line.show.triangles || line.show.texture || line.show.color ||
                 line.show.normals);
    EXPECT_TRUE(line.lights.ambient);
    EXPECT_FALSE(line.lights.light[0] || line.lights.light[1] || line.lights.light[2] ||
                 line.lights.light[3]);
    EXPECT_EQ(line.background[3], 0.0f);
}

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
    EXPECT_EQ(line.vrmlPath, "a.wrl");
    EXPECT_EQ(line.rhinoPointsPath, "p.txt");
    EXPECT_EQ(line.rhinoFacesPath, "f.txt");
    EXPECT_EQ(line.rawPath, "t.raw");
    EXPECT_EQ(line.plyPath, "s.ply");
    EXPECT_EQ(line.plyAsciiPath, "t.ply");
    EXPECT_EQ(line.objPath, "s.obj");
    EXPECT_EQ(line.gltfPath, "s.glb");
    EXPECT_EQ(line.material.transparency, 0.25f);
    EXPECT_EQ(line.material.ambientIntensity, 0.5f);
    EXPECT_EQ(line.material.diffuseRed, 0.1f);
    EXPECT_EQ(line.material.diffuseGreen, 0.2f);
    EXPECT_EQ(line.material.diffuseBlue, 1.0f);
    EXPECT_EQ(line.material.shininess, 0.1f);
    EXPECT_EQ(line.snapshotPath, "s.png");
    EXPECT_EQ(line.width, 1024);
    EXPECT_EQ(line.height, 768);
    EXPECT_FALSE(line.show.points);
    EXPECT_TRUE(line.show.edges && line.show.triangles && line.show.texture && line.show.color &&
                line.show.normals);
    EXPECT_FALSE(line.lights.ambient);
    EXPECT_TRUE(line.lights.light[0] && line.lights.light[3]);
    EXPECT_FALSE(line.lights.light[1] || line.lights.light[2]);
    EXPECT_EQ(line.background[0], 1.0f);
    EXPECT_EQ(line.background[1], 0.5f);
    EXPECT_EQ(line.background[3], 0.75f);
    EXPECT_EQ(line.secondPath, "b.pts");
    EXPECT_EQ(line.pointFile, "a.pts");
    EXPECT_TRUE(line.WantsExports());
    EXPECT_TRUE(line.WantsSnapshot());
}

TEST(CommandLine, RefusesWhatItCannotUse) {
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
        CommandLine line;
        const ParseResult result = Parse(arguments, line);
        EXPECT_EQ(result.outcome, ParseOutcome::Invalid);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(CommandLine, NamesTheBadValueAndItsRange) {
    CommandLine line;
    const ParseResult result = Parse({"--ambient", "2", "a.pts"}, line);
    EXPECT_EQ(result.error, "--ambient takes a number from 0 to 1, not \"2\"");
}

TEST(CommandLine, HelpAndVersionEndTheParsing) {
    CommandLine line;
    EXPECT_EQ(Parse({"--help", "--bogus"}, line).outcome, ParseOutcome::Help);
    EXPECT_EQ(Parse({"--version"}, line).outcome, ParseOutcome::Version);
    EXPECT_EQ(Parse({"--bogus", "--help"}, line).outcome, ParseOutcome::Invalid);
}

TEST(CommandLine, DoubleDashMakesTheRestFileNames) {
    CommandLine line;
    ASSERT_EQ(Parse({"--info", "--", "--odd name.pts"}, line).outcome, ParseOutcome::Run);
    EXPECT_EQ(line.pointFile, "--odd name.pts");
    EXPECT_TRUE(line.info);
}

TEST(CommandLine, LaterValuesWin) {
    CommandLine line;
    ASSERT_EQ(Parse({"--size", "10x10", "--size", "20x30", "--show", "edges", "--show",
                     "points,normals", "a.pts"},
                    line)
                  .outcome,
              ParseOutcome::Run);
    EXPECT_EQ(line.width, 20);
    EXPECT_EQ(line.height, 30);
    EXPECT_TRUE(line.show.points && line.show.normals);
    EXPECT_FALSE(line.show.edges);
}

}  // namespace
