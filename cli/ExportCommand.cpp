#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "document/Export.h"
#include "document/formats/ScanExport.h"

namespace {

constexpr int kExitNothingToExport = 2;

int ExitCodeOf(ExportResult result) {
    switch (result) {
        case ExportResult::Written:
            return 0;
        case ExportResult::NothingToExport:
            return kExitNothingToExport;
        case ExportResult::CouldNotOpen:
        case ExportResult::WriteFailed:
            return kExitWriteFailed;
    }
    return kExitWriteFailed;
}

// A file that could not be written outweighs an export with nothing to write:
// both are reported, and the exit code names the worse.
int WorseExitCode(int a, int b) {
    if (a == kExitWriteFailed || b == kExitWriteFailed) {
        return kExitWriteFailed;
    }
    return a != 0 ? a : b;
}

}  // namespace

int RunExports(const CommandLine& commandLine, const DocumentData& data) {
    const struct {
        ExportFormat format;
        const std::string& path;
    } requests[] = {
        {ExportFormat::Vrml, commandLine.vrmlPath},
        {ExportFormat::RhinoPoints, commandLine.rhinoPointsPath},
        {ExportFormat::RhinoFaces, commandLine.rhinoFacesPath},
        {ExportFormat::RawTriangles, commandLine.rawPath},
    };
    const struct {
        ScanFormat format;
        const std::string& path;
    } scanRequests[] = {
        {ScanFormat::Ply, commandLine.plyPath},
        {ScanFormat::PlyAscii, commandLine.plyAsciiPath},
        {ScanFormat::Obj, commandLine.objPath},
        {ScanFormat::Gltf, commandLine.gltfPath},
    };
    int exitCode = 0;
    const auto report = [&exitCode](const std::string& path, ExportResult result) {
        if (const char* message = GetExportMessage(result)) {
            std::fprintf(stderr, "tornesk-export: %s: %s\n", path.c_str(), message);
        }
        exitCode = WorseExitCode(exitCode, ExitCodeOf(result));
    };
    for (const auto& request : requests) {
        if (!request.path.empty()) {
            report(request.path,
                   ExportToFile(request.format, data, request.path, commandLine.material));
        }
    }
    for (const auto& request : scanRequests) {
        if (!request.path.empty()) {
            report(request.path, ExportScanToFile(request.format, data, request.path));
        }
    }
    return exitCode;
}
