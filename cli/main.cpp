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

// The scan to align onto, read whole (with its mesh) as a first scan is, on a
// thread of its own beside the first: both reads take about as long.
struct AlignTarget {
    std::unique_ptr<DocumentData> data = std::make_unique<DocumentData>();
    OpenResult opened = OpenResult::CouldNotOpen;
};

std::future<AlignTarget> StartOpeningAlignTarget(const CommandLine& commandLine) {
    if (!commandLine.WantsAlignment()) {
        return {};
    }
    return std::async(std::launch::async, [path = AbsolutePath(commandLine.secondPath)] {
        AlignTarget target;
        target.opened = target.data->OpenPointFile(path);
        return target;
    });
}

// Leaves the loaded scan in memory for the rest of the process: taking apart a
// scan of millions of points would only give the memory back to a process that
// is about to return all of it at once. Under the sanitizers the document is
// freed as usual, so that their leak check still sees everything the Open made.
void KeepUntilExit(std::unique_ptr<DocumentData> data) {
#if defined(__SANITIZE_ADDRESS__)
    data.reset();
#else
    static_cast<void>(data.release());
#endif
}

ExitCode OpenAndRun(const CommandLine& commandLine) {
    std::future<AlignTarget> alignOnto = StartOpeningAlignTarget(commandLine);
    auto held = std::make_unique<DocumentData>();
    DocumentData& data = *held;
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
    AlignTarget second;
    if (alignOnto.valid()) {
        second = alignOnto.get();
        if (second.opened != OpenResult::Opened) {
            return ReportOpenFailure(second.opened, commandLine.secondPath, *second.data);
        }
    }
    const ExitCode code = RunCommands(commandLine, data, summary, second.data.get());
    KeepUntilExit(std::move(held));
    KeepUntilExit(std::move(second.data));
    return code;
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
