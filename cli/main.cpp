// tornesk-export: opens a scan as the viewer does and reports, exports or
// draws it without a window.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "document/DocumentData.h"

namespace {

constexpr int kExitCouldNotOpen = 1;

int ReportCouldNotOpen() {
    std::fputs("Could not open file\n", stderr);
    return kExitCouldNotOpen;
}

// The requested commands in a fixed order; the first failure's exit code
// wins, but every command still runs.
int RunCommands(const CommandLine& commandLine, const DocumentData& data,
                const OpenSummary& summary) {
    int status = 0;
    const auto record = [&status](int result) {
        if (status == 0) {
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

// Ends the process with the loaded scan still in memory: taking apart a
// scan of millions of points object by object would only give the memory
// back to a process that is about to return all of it at once. Everything
// written is flushed first; the exports have closed their files already.
// Under the sanitizers the document is freed as usual, so that their leak
// check still sees everything the Open made.
[[noreturn]] void ExitKeepingTheScan(std::unique_ptr<DocumentData> data, int status) {
#if defined(__SANITIZE_ADDRESS__)
    data.reset();
#else
    data.release();
#endif
    std::fflush(nullptr);
    std::exit(status);
}

}  // namespace

int main(int argc, char** argv) {
    // The viewer runs under the user's locale (the toolkit sets it at start-up);
    // the batch command does the same, so that both read and write files under
    // the same conditions, which must never change a number.
    std::setlocale(LC_ALL, "");
    CommandLine commandLine;
    const ParseResult parsed = ParseCommandLine(argc - 1, argv + 1, commandLine);
    switch (parsed.outcome) {
        case ParseOutcome::Help:
            std::fputs(UsageText(), stdout);
            return 0;
        case ParseOutcome::Version:
            std::puts(kVersionText);
            return 0;
        case ParseOutcome::Invalid:
            std::fprintf(stderr, "tornesk-export: %s\n", parsed.error.c_str());
            std::fputs(UsageText(), stderr);
            return kExitUsage;
        case ParseOutcome::Run:
            break;
    }

    auto data = std::make_unique<DocumentData>();
    OpenSummary summary;
    if (data->OpenPointFile(commandLine.pointFile, &summary) != OpenResult::Opened) {
        return ReportCouldNotOpen();
    }
    if (!commandLine.secondPath.empty() && !data->OpenSecondCloud(commandLine.secondPath)) {
        return ReportCouldNotOpen();
    }
    const int status = RunCommands(commandLine, *data, summary);
    ExitKeepingTheScan(std::move(data), status);
}
