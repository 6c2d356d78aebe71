// tornesk-export: opens a scan as the viewer does and reports, exports or
// draws it without a window.
#include <clocale>
#include <cstdio>
#include <future>
#include <memory>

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
                     const OpenSummary& summary, const DocumentData* alignOnto) {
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
    if (commandLine.WantsAlignment()) {
        record(RunAlign(commandLine, data, alignOnto));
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
            std::puts(kVersionText);
            return ExitCode::Done;
        case ParseOutcome::Invalid:
            std::fprintf(stderr, "tornesk-export: %s\n", parsed.error.c_str());
            std::fputs(UsageText(), stderr);
            return ExitCode::BadArguments;
        case ParseOutcome::Run:
            break;
    }

    // The scan to align onto is read whole, with its mesh, beside the first:
    // both reads take about as long, and on two cores at once half the time.
    std::future<std::unique_ptr<DocumentData>> alignOnto;
    if (commandLine.WantsAlignment()) {
        alignOnto = std::async(std::launch::async, [&commandLine] {
            auto second = std::make_unique<DocumentData>();
            if (second->OpenPointFile(commandLine.secondPath) != OpenResult::Opened) {
                second.reset();
            }
            return second;
        });
    }
    DocumentData data;
    OpenSummary summary;
    if (data.OpenPointFile(commandLine.pointFile, &summary) != OpenResult::Opened) {
        return ReportCouldNotOpen();
    }
    // A second cloud beside the first is only drawn by a snapshot.
    const bool drawsSecond = !commandLine.WantsAlignment() || commandLine.WantsSnapshot();
    if (!commandLine.secondPath.empty() && drawsSecond &&
        !data.OpenSecondCloud(commandLine.secondPath)) {
        return ReportCouldNotOpen();
    }
    const std::unique_ptr<DocumentData> second =
        alignOnto.valid() ? alignOnto.get() : std::unique_ptr<DocumentData>();
    return RunCommands(commandLine, data, summary, second.get());
}

}  // namespace

int main(int argc, char** argv) {
    return static_cast<int>(Run(argc, argv));
}
