// tornesk-export: opens a scan as the viewer does and reports, exports or
// draws it without a window.
#include <clocale>
#include <cstdio>
#include <future>
#include <memory>
#include <new>

#include "TorneskVersion.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "document/DocumentData.h"
#include "document/MessageTexts.h"
#include "files/AbsolutePath.h"

namespace {

ExitCode ReportOpenFailure(OpenResult result, const std::string& path, const DocumentData& data) {
    std::fprintf(stderr, "%s\n", DescribeOpenResult(result, path, data.GetOpenFailure()).c_str());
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

// The scan to align onto is read whole, with its mesh, beside the first: both
// reads take about as long, and on two cores at once half the time. Null when
// it could not be opened; the alignment reports that.
std::future<std::unique_ptr<DocumentData>> OpenAlignmentTarget(const CommandLine& commandLine) {
    if (!commandLine.WantsAlignment()) {
        return {};
    }
    return std::async(std::launch::async, [&commandLine] {
        auto second = std::make_unique<DocumentData>();
        if (second->OpenPointFile(AbsolutePath(commandLine.secondPath)) != OpenResult::Opened) {
            second.reset();
        }
        return second;
    });
}

ExitCode OpenAndRun(const CommandLine& commandLine) {
    std::future<std::unique_ptr<DocumentData>> alignOnto = OpenAlignmentTarget(commandLine);
    DocumentData data;
    OpenSummary summary;
    // The sidecars are found from the whole path, as the viewer finds them,
    // so that "a.pts", "./a.pts" and its absolute path read the same files.
    const OpenResult opened = data.OpenPointFile(AbsolutePath(commandLine.pointFile), &summary);
    if (opened != OpenResult::Opened) {
        return ReportOpenFailure(opened, commandLine.pointFile, data);
    }
    // A second cloud beside the first is only drawn by a snapshot.
    const bool drawsSecond = !commandLine.WantsAlignment() || commandLine.WantsSnapshot();
    if (!commandLine.secondPath.empty() && drawsSecond &&
        !data.OpenSecondCloud(commandLine.secondPath)) {
        // The main file did open: its summary is still worth having.
        if (commandLine.info) {
            RunInfo(commandLine, data, summary);
        }
        return ReportOpenFailure(OpenResult::CouldNotOpen, commandLine.secondPath, data);
    }
    const std::unique_ptr<DocumentData> second =
        alignOnto.valid() ? alignOnto.get() : std::unique_ptr<DocumentData>();
    return RunCommands(commandLine, data, summary, second.get());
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
    try {
        return OpenAndRun(commandLine);
    } catch (const std::bad_alloc&) {
        // The Open, the exports and the snapshot report their own lack of
        // memory; this catches what is left, so that it never aborts.
        std::fprintf(stderr, "tornesk-export: %s\n", kNotEnoughMemoryMessage);
        return ExitCode::FileFailed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    return static_cast<int>(Run(argc, argv));
}
