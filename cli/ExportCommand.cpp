#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "document/ExportSequence.h"

namespace {

constexpr int kExitNothingToExport = 2;

int ExitCodeOf(ExportResult result) {
    switch (result) {
        case ExportResult::Written:
        case ExportResult::Cancelled:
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
    int exitCode = 0;
    for (const auto& [format, path] : commandLine.exportPaths) {
        const ExportResult result = ExportToFile(format, data, path, commandLine.material);
        if (const char* message = GetExportMessage(result)) {
            std::fprintf(stderr, "tornesk-export: %s: %s\n", path.c_str(), message);
        }
        exitCode = WorseExitCode(exitCode, ExitCodeOf(result));
    }
    return exitCode;
}
