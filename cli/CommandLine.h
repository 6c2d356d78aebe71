#pragma once

#include <map>
#include <string>
#include <string_view>

#include "document/Export.h"
#include "document/ExportMaterial.h"
#include "render/DisplayFlags.h"

// The options that ask for an export, each followed by the file to write. A
// new format is one more line here (and its line in the usage text).
struct ExportOption {
    std::string_view name;
    ExportFormat format;
};
inline constexpr ExportOption kExportOptions[] = {
    {"--vrml", ExportFormat::Vrml},
    {"--rhino-points", ExportFormat::RhinoPoints},
    {"--rhino-faces", ExportFormat::RhinoFaces},
    {"--raw", ExportFormat::RawTriangles},
    {"--ply", ExportFormat::Ply},
    {"--ply-ascii", ExportFormat::PlyAscii},
    {"--obj", ExportFormat::Obj},
    {"--gltf", ExportFormat::Gltf},
};

// Everything tornesk-export was asked to do. Empty paths: not asked.
struct CommandLine {
    bool info = false;
    // The file of each export asked for; they are written in the order of
    // ExportFormat, whatever the order of the options.
    std::map<ExportFormat, std::string> exportPaths;
    Material material;  // of the formats that carry one (VRML)

    std::string snapshotPath;
    int width = 800;
    int height = 600;
    DisplayFlags flags;  // what the snapshot draws and lights: --show, --lights
    float background[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    std::string secondPath;
    std::string pointFile;

    // --align: the matrix file to write; --initial: the one to start from.
    std::string alignPath;
    std::string initialPath;

    bool WantsExports() const { return !exportPaths.empty(); }
    bool WantsSnapshot() const { return !snapshotPath.empty(); }
    bool WantsAlignment() const { return !alignPath.empty(); }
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
