#pragma once

#include <string>

#include "document/ExportMaterial.h"

// Which parts of the scene a snapshot draws.
struct ShowOptions {
    bool points = true;
    bool edges = false;
    bool triangles = false;
    bool texture = false;
    bool color = false;
    bool normals = false;
};

// Which lights a snapshot switches on.
struct LightOptions {
    bool ambient = true;
    bool light[4] = {false, false, false, false};
};

// Everything tornesk-export was asked to do. Empty paths: not asked.
struct CommandLine {
    bool info = false;
    std::string vrmlPath;
    std::string rhinoPointsPath;
    std::string rhinoFacesPath;
    std::string rawPath;
    std::string plyPath;
    std::string plyAsciiPath;
    std::string objPath;
    std::string gltfPath;
    Material material;  // of the VRML export

    std::string snapshotPath;
    int width = 800;
    int height = 600;
    ShowOptions show;
    LightOptions lights;
    float background[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    std::string secondPath;
    std::string pointFile;

    bool WantsExports() const {
        return !vrmlPath.empty() || !rhinoPointsPath.empty() || !rhinoFacesPath.empty() ||
               !rawPath.empty() || !plyPath.empty() || !plyAsciiPath.empty() || !objPath.empty() ||
               !gltfPath.empty();
    }
    bool WantsSnapshot() const { return !snapshotPath.empty(); }
};

enum class ParseOutcome {
    Run,      // the command line is complete: go on
    Help,     // --help: print the usage on stdout, exit 0
    Version,  // --version: print the version, exit 0
    Invalid,  // print error and the usage on stderr, exit 64
};

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::Run;
    std::string error;  // what was wrong, for Invalid
};

// Parses the arguments after the program name into commandLine. Numbers are
// read the same in every locale. --help and --version end the parsing where
// they stand; a "--" makes every later argument a file name.
ParseResult ParseCommandLine(int argc, const char* const* argv, CommandLine& commandLine);

// The usage text, ending in a newline.
const char* UsageText();

constexpr int kExitUsage = 64;  // EX_USAGE
constexpr const char* kVersionText = "tornesk-export 1.0.0";
