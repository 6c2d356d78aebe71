// A process ended by SIGTERM, SIGINT or SIGHUP while a file is being written
// leaves neither a temporary file nor a changed target, and still ends by
// that signal.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/SafeFile.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WholeFile.h"

namespace {

// In a child: opens two files at once (the table must hold both), writes part
// of them and takes the signal. Gives how the child ended.
int EndWritingBySignal(const TempDirectory& directory, int signalNumber) {
    const pid_t child = fork();
    if (child == 0) {
        SafeFile model;
        SafeFile material;
        if (!model.Create(directory.File("model.wrl")) ||
            !material.Create(directory.File("model.mtl"))) {
            _exit(2);
        }
        const std::string half(100000, 'x');
        model.Write(half.data(), half.size());
        material.Write(half.data(), half.size());
        raise(signalNumber);
        _exit(3);  // not reached: the signal ends the process
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(TempFileCleanupTest, EndingSignalsRemoveTheTemporaryFiles) {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signalNumber));
        TempDirectory directory;
        directory.Write("model.wrl", "old model");
        const int status = EndWritingBySignal(directory, signalNumber);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        EXPECT_EQ(WTERMSIG(status), signalNumber);
        EXPECT_EQ(directory.List(), std::vector<std::string>{"model.wrl"});
        EXPECT_EQ(ReadWholeFile(directory.File("model.wrl")), "old model");
    }
}

TEST(TempFileCleanupTest, AnIgnoredHangUpStaysIgnored) {
    // Under nohup the process must survive a hang-up, writing on.
    TempDirectory directory;
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGHUP, SIG_IGN);
        SafeFile file;
        if (!file.Create(directory.File("out.raw"))) {
            _exit(2);
        }
        raise(SIGHUP);
        file.Write("done", 4);
        _exit(file.Commit() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadWholeFile(directory.File("out.raw")), "done");
}

}  // namespace
