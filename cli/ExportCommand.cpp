/*
 * Writes the requested exports one after another and folds their results into a single exit code.
 * A failed export is reported on stderr and does not stop the ones after it.
 */
#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "document/ExportSequence.h"

namespace {

ExitCode ExitCodeOf(ExportResult result) {
    switch (result) {
        case ExportResult::Written:
        case ExportResult::Cancelled:
            return ExitCode::Done;
        case ExportResult::NothingToExport:
            return ExitCode::NothingToExport;
        case ExportResult::CouldNotOpen:
        case ExportResult::WriteFailed:
            return ExitCode::FileFailed;
    }
    // Reached only by a value outside the enumerators, which counts as a failure.
    return ExitCode::FileFailed;
}

// A file that could not be written outweighs an export with nothing to write:
// both are reported, and the exit code names the worse.
ExitCode WorseExitCode(ExitCode a, ExitCode b) {
    if (a == ExitCode::FileFailed || b == ExitCode::FileFailed) {
        return ExitCode::FileFailed;
    }
    // No file failure is left here, so NothingToExport survives a Done on either side, and a later
    // success cannot hide it.
    return a != ExitCode::Done ? a : b;
}

}  // namespace

ExitCode RunExports(const CommandLine& commandLine, const DocumentData& data) {
    ExitCode exitCode = ExitCode::Done;
    for (const auto& [format, path] : commandLine.exportPaths) {
        ExportFailure failure;
        const ExportResult result =
            ExportToFile(format, data, path, commandLine.material, &failure);
        // This message is put together here with the path; the other results get their text from
        // DescribeExportResult, using the details in failure.
        if (result == ExportResult::NothingToExport) {
            std::fprintf(stderr, "tornesk-export: %s: %s\n", path.c_str(), kNoDataToExportMessage);
        } else if (result != ExportResult::Written) {
            std::fprintf(stderr, "tornesk-export: %s\n",
                         DescribeExportResult(result, failure).c_str());
        }
        exitCode = WorseExitCode(exitCode, ExitCodeOf(result));
    }
    return exitCode;
}
