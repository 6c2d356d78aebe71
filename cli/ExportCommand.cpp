#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "document/Export.h"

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
    int exitCode = 0;
    for (const auto& request : requests) {
        if (request.path.empty()) {
            continue;
        }
        FileFailure failure;
        const ExportResult result =
            ExportToFile(request.format, data, request.path, commandLine.material, &failure);
        if (result == ExportResult::NothingToExport) {
            std::fprintf(stderr, "tornesk-export: %s: %s\n", request.path.c_str(),
                         kNoDataToExportMessage);
        } else if (result != ExportResult::Written) {
            std::fprintf(stderr, "tornesk-export: %s\n",
                         DescribeExportResult(result, request.path, failure).c_str());
        }
        exitCode = WorseExitCode(exitCode, ExitCodeOf(result));
    }
    return exitCode;
}
