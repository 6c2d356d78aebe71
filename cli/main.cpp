// tornesk-export: opens a scan as the viewer does and reports, exports or
// draws it without a window.
#include <clocale>
#include <cstdio>

#include "TorneskVersion.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "document/DocumentData.h"
#include "document/MessageTexts.h"

namespace {

ExitCode ReportCouldNotOpen() {
    std::fprintf(stderr, "%s\n", kCouldNotOpenFileMessage);
    return ExitCode::FileFailed;
}

// The requested commands in a fixed order; the first failure's exit code
// wins, but every command still runs.
ExitCode RunCommands(const CommandLine& commandLine, const DocumentData& data,
                     const OpenSummary& summary) {
    ExitCode status = ExitCode::Done;
    const auto record = [&status](ExitCode result) {
        if (status == ExitCode::Done) {
            status = result;
        }
    };
    if (commandLine.info) {
        record(RunInfo(commandLine, data, summary));
    }
    if (commandLine.WantsExports()) {
        record(RunExports(commandLine, data));
    }
    if (commandLine.WantsSnapshot()) {
        record(RunSnapshot(commandLine, data));
    }
    return status;
}

ExitCode Run(int argc, char** argv) {
    // The viewer runs under the user's locale (the toolkit sets it at start-up);
    // the batch command does the same, so that both read and write files under
    // the same conditions, which must never change a number.
    std::setlocale(LC_ALL, "");
    CommandLine commandLine;
    const ParseResult parsed = ParseCommandLine(argc - 1, argv + 1, commandLine);
    switch (parsed.outcome) {
        case ParseOutcome::Help:
            std::fputs(UsageText(), stdout);
            return ExitCode::Done;
        case ParseOutcome::Version:
            std::printf("tornesk-export %s\n", kTorneskVersion);
            return ExitCode::Done;
        case ParseOutcome::Invalid:
            std::fprintf(stderr, "tornesk-export: %s\n", parsed.error.c_str());
            std::fputs(UsageText(), stderr);
            return ExitCode::BadArguments;
        case ParseOutcome::Run:
            break;
    }

    DocumentData data;
    OpenSummary summary;
    if (data.OpenPointFile(commandLine.pointFile, &summary) != OpenResult::Opened) {
        return ReportCouldNotOpen();
    }
    if (!commandLine.secondPath.empty() && !data.OpenSecondCloud(commandLine.secondPath)) {
        return ReportCouldNotOpen();
    }
    return RunCommands(commandLine, data, summary);
}

}  // namespace

int main(int argc, char** argv) {
    return static_cast<int>(Run(argc, argv));
}
