/*
 * Checks the viewer's command line in two ways. A table of argument lists goes straight into the
 * parser, and the request, error and file names that come back are compared. Then the built
 * program is run through a shell without a display, so its real output and exit code can be
 * compared with the usage text and version that the code itself holds.
 */
#include "app/ViewerCommandLine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TorneskVersion.h"

namespace {

// The vector has no program name in front: {"a.pts"} reaches the parser with a count of 1, and an
// empty vector with a count of 0.
ViewerCommandLine Parse(std::vector<const char*> arguments) {
    return ParseViewerCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(ViewerCommandLineTest, ReadsFilesOptionsAndTheToolkitsOwn) {
    struct Case {
        std::vector<const char*> arguments;
        ViewerRequest request;
        const char* pointFile;
        const char* secondFile;
    };
    const Case cases[] = {
        {{}, ViewerRequest::Run, "", ""},
        {{"a.pts"}, ViewerRequest::Run, "a.pts", ""},
        {{"a.pts", "b.pts"}, ViewerRequest::Run, "a.pts", "b.pts"},
        {{"--display", ":1", "a.pts"}, ViewerRequest::Run, "a.pts", ""},
        {{"--display=:1", "--g-fatal-warnings", "a.pts"}, ViewerRequest::Run, "a.pts", ""},
        {{"--", "--help"}, ViewerRequest::Run, "--help", ""},
        {{"-"}, ViewerRequest::Run, "-", ""},
        {{"a.pts", "--help"}, ViewerRequest::Help, "", ""},
        {{"-h"}, ViewerRequest::Help, "", ""},
        {{"--version", "--bogus"}, ViewerRequest::Version, "", ""},
        {{"--bogus"}, ViewerRequest::Invalid, "", ""},
        {{"--display"}, ViewerRequest::Invalid, "", ""},
        {{"--displayx"}, ViewerRequest::Invalid, "", ""},
        {{"a.pts", "b.pts", "c.pts"}, ViewerRequest::Invalid, "", ""},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const char* argument : c.arguments) {
            trace += std::string(argument) + " ";
        }
        SCOPED_TRACE(trace);
        const ViewerCommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.request, c.request);
        // An error text must be there exactly when the request is Invalid.
        EXPECT_EQ(line.error.empty(), c.request != ViewerRequest::Invalid) << line.error;
        // For the other requests the empty names in the table claim nothing, so they are not
        // compared.
        if (c.request == ViewerRequest::Run) {
            EXPECT_EQ(line.pointFile, c.pointFile);
            EXPECT_EQ(line.secondFile, c.secondFile);
        }
    }
}

struct Outcome {
    int exitCode = -1;
    std::string out;
};

// The built viewer with no display at all: what it prints on stdout and how
// it exits (stderr goes to stdout with 2>&1 where the case asks).
Outcome RunViewer(const std::string& arguments) {
    // The arguments go to the shell unquoted, so a case can add its own redirections.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " TORNESK_VIEWER " " + arguments;
    Outcome outcome;
    std::FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t read = 0;
    // Reads up to the end of the output before pclose waits for the exit status.
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        outcome.out.append(buffer, read);
    }
    const int status = pclose(pipe);
    // A viewer killed by a signal has no exit code and gives -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(ViewerCommandLineTest, HelpVersionAndABadOptionAnswerWithoutADisplay) {
    const Outcome help = RunViewer("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, ViewerUsageText());

    const Outcome version = RunViewer("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("tornesk ") + kTorneskVersion + "\n");

    const Outcome bad = RunViewer("--bogus scan.pts 2>&1");
    EXPECT_EQ(bad.exitCode, 64);
    EXPECT_EQ(bad.out, std::string("tornesk: unknown option --bogus\n") + ViewerUsageText());
    EXPECT_EQ(RunViewer("--bogus 2>/dev/null").out, "") << "the usage of an error goes to stderr";
}

}  // namespace
