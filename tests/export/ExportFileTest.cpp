/*
 * Checks what an export does to the file system: which paths are refused, what happens to a file
 * that is already there, and how links, devices and pipes are treated. The fixture exports one
 * small grid as raw triangles and keeps the same output as a string, so that most tests compare a
 * file's bytes with expected. ExportToFile is the usual way in; one test drives ExportFile by hand
 * through Create, GetWriter and Commit. Several tests list the folder at the end, so that a
 * temporary file left behind is noticed. Limits, signal handlers and the umask belong to the whole
 * process and are put back before the checks.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExportTestModel.h"
#include "document/ExportFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WholeFile.h"

namespace {

ExportResult ExportRaw(const ExportTestModel& model, const std::string& path) {
    return ExportToFile(ExportFormat::RawTriangles, model.Source(), path);
}

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    // A failed stat is reported here, and the zeroed status then gives mode 0.
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class ExportFileTest : public testing::Test {
  protected:
    ExportTestModel model = MakeGridModel(5, 4);
    // Built from model, so it must be declared after it: members are initialised in the order of
    // their declaration.
    std::string expected = ExportToString(ExportFormat::RawTriangles, model);
    TempDirectory directory;
};

TEST_F(ExportFileTest, CannotOpenWhereNoFileCanBeMade) {
    ASSERT_EQ(mkdir(directory.File("subdirectory").c_str(), 0755), 0);
    // The two links point at each other, so following either never reaches a file and the open
    // fails with ELOOP.
    ASSERT_EQ(symlink("loop-b", directory.File("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", directory.File("loop-b").c_str()), 0);
    const std::string cases[] = {
        "",
        directory.File("missing/out.raw"),
        directory.File("subdirectory"),
        directory.File("subdirectory/"),
        directory.File("loop-a"),
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ExportRaw(model, path), ExportResult::CouldNotOpen);
    }
    // The refused exports added nothing; the three entries are those made above.
    EXPECT_EQ(directory.List(), (std::vector<std::string>{"loop-a", "loop-b", "subdirectory"}));
}

TEST_F(ExportFileTest, CannotOpenInAReadOnlyDirectoryOrOverAReadOnlyFile) {
    // The child may be another user: let it reach the directory.
    ASSERT_EQ(chmod(directory.Path().c_str(), 0777), 0);
    const std::string readOnlyDirectory = directory.File("read-only");
    ASSERT_EQ(mkdir(readOnlyDirectory.c_str(), 0755), 0);
    // This file lies in the writable outer folder, where a new file could be renamed over it. The
    // export must still refuse, out of respect for the file's own mode.
    const std::string readOnlyFile = directory.File("read-only.raw");
    WriteWholeFile(readOnlyFile, "keep me");
    ASSERT_EQ(chmod(readOnlyFile.c_str(), 0444), 0);
    ASSERT_EQ(chmod(readOnlyDirectory.c_str(), 0555), 0);

    // Root passes over permission bits, so the attempts run in a child without root's rights, and
    // the parent then checks what is on disk.
    const ChildOutcome outcome = RunUnprivileged([&] {
        return ExportRaw(model, readOnlyDirectory + "/out.raw") == ExportResult::CouldNotOpen &&
               ExportRaw(model, readOnlyFile) == ExportResult::CouldNotOpen;
    });
    if (outcome == ChildOutcome::CannotDropRoot) {
        GTEST_SKIP() << "running as root and cannot become another user";
    }
    EXPECT_EQ(outcome, ChildOutcome::Passed);
    EXPECT_EQ(ReadWholeFile(readOnlyFile), "keep me");
    EXPECT_EQ(directory.List(), (std::vector<std::string>{"read-only", "read-only.raw"}));
}

TEST_F(ExportFileTest, WritesDevicesDirectlyAndReportsTheirWriteFailures) {
    const std::string full = directory.Device("full");
    const std::string null = directory.Device("null");
    if (full.empty() || null.empty()) {
        GTEST_SKIP() << "no usable device nodes";
    }
    // The full device opens normally and fails each write with ENOSPC, so the error must come from
    // writing and not from opening.
    EXPECT_EQ(ExportRaw(model, full), ExportResult::WriteFailed);
    EXPECT_EQ(ExportRaw(model, null), ExportResult::Written);
    for (const std::string& device : {full, null}) {
        struct stat status {};
        // lstat looks at the entry itself. A temporary file renamed over the path would have left
        // a regular file here.
        ASSERT_EQ(lstat(device.c_str(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << device << " was replaced";
    }
}

TEST_F(ExportFileTest, WritesIntoAFifoWithoutReplacingIt) {
    const std::string fifo = directory.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reading end is open before the export starts, so that its open does
    // not wait; the whole output fits into the pipe.
    const int readEnd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(readEnd, 0);
    // Nobody reads until the export returns, so output larger than the pipe's capacity would block
    // this test for good.
    ASSERT_LT(expected.size(), 16384u);
    EXPECT_EQ(ExportRaw(model, fifo), ExportResult::Written);
    std::string received;
    char block[4096];
    ssize_t length;
    // The export has closed its writing end by now, so read gives 0 after the last byte and the
    // loop ends.
    while ((length = read(readEnd, block, sizeof block)) > 0) {
        received.append(block, static_cast<std::size_t>(length));
    }
    close(readEnd);
    EXPECT_EQ(received, expected);
    struct stat status {};
    ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(ExportFileTest, AFailedWriteLeavesTheExistingFileAsItWas) {
    const std::string path = directory.File("scan.raw");
    const std::string original(10000, 'o');
    WriteWholeFile(path, original);
    // A file-size limit makes the kernel refuse writes past it, like a full
    // disk would; the signal it sends is ignored so that write reports EFBIG.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const ExportResult result = ExportRaw(model, path);
    // Restored before any assertion, since a failed ASSERT returns at once and would leave the
    // limit on later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // Makes sure that the output really crosses the 512-byte limit; a smaller model would never
    // meet the failure.
    ASSERT_GT(expected.size(), 512u);
    EXPECT_EQ(result, ExportResult::WriteFailed);
    EXPECT_EQ(ReadWholeFile(path), original);
    EXPECT_EQ(directory.List(), std::vector<std::string>{"scan.raw"}) << "temporary file left";
}

TEST_F(ExportFileTest, AnUncommittedFileIsDiscarded) {
    const std::string path = directory.File("scan.raw");
    WriteWholeFile(path, "old");
    {
        ExportFile file;
        ASSERT_TRUE(file.Create(path));
        WriteExport(ExportFormat::RawTriangles, file.GetWriter(), model.Source(), Material{});
        // Flushing hands the buffered bytes on before the object goes without Commit, so data
        // already written is discarded too, not just a buffer.
        file.GetWriter().Flush();
    }
    {
        ExportFile file;
        ASSERT_TRUE(file.Create(path));
        file.GetWriter().Text("first");
        // Created again before Commit: the first attempt goes.
        ASSERT_TRUE(file.Create(path));
        file.GetWriter().Text("second");
        EXPECT_TRUE(file.Commit());
    }
    // Neither the flushed triangles nor "first" reach the path; only what was written after the
    // last Create is committed.
    EXPECT_EQ(ReadWholeFile(path), "second");
    EXPECT_EQ(directory.List(), std::vector<std::string>{"scan.raw"});
}

TEST_F(ExportFileTest, ReplacesAFileKeepingItsModeAndGivesNewFilesTheUmasksMode) {
    const std::string existing = directory.File("existing.raw");
    WriteWholeFile(existing, "old");
    ASSERT_EQ(chmod(existing.c_str(), 0604), 0);
    // With mask 027 a new file gets 0666 & ~027 = 0640. The existing 0604 would become 0600 if the
    // mask were applied to it, so the two results tell a kept mode from a fresh one.
    const mode_t savedMask = umask(027);
    const ExportResult replaced = ExportRaw(model, existing);
    const ExportResult created = ExportRaw(model, directory.File("new.raw"));
    umask(savedMask);

    EXPECT_EQ(replaced, ExportResult::Written);
    EXPECT_EQ(created, ExportResult::Written);
    EXPECT_EQ(ReadWholeFile(existing), expected);
    EXPECT_EQ(ModeOf(existing), 0604u);
    EXPECT_EQ(ModeOf(directory.File("new.raw")), 0640u);
}

TEST_F(ExportFileTest, WritesThroughSymbolicLinksAndKeepsThem) {
    ASSERT_EQ(mkdir(directory.File("real").c_str(), 0755), 0);
    WriteWholeFile(directory.File("real/target.raw"), "old");
    // The target is relative to the link's folder and not to the working directory of the test.
    ASSERT_EQ(symlink("real/target.raw", directory.File("link.raw").c_str()), 0);
    // Relative to the directory of the link that holds it.
    ASSERT_EQ(symlink("../link.raw", directory.File("real/link-to-link.raw").c_str()), 0);
    // The target does not exist yet: the export must create real/new.raw and not put a file in the
    // link's place.
    ASSERT_EQ(symlink("real/new.raw", directory.File("dangling.raw").c_str()), 0);

    for (const char* link : {"link.raw", "real/link-to-link.raw"}) {
        SCOPED_TRACE(link);
        // Put back to "old" for each link, so that the second pass cannot succeed on the first
        // one's output.
        WriteWholeFile(directory.File("real/target.raw"), "old");
        EXPECT_EQ(ExportRaw(model, directory.File(link)), ExportResult::Written);
        EXPECT_EQ(ReadWholeFile(directory.File("real/target.raw")), expected);
        struct stat status {};
        ASSERT_EQ(lstat(directory.File(link).c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link was replaced";
    }
    EXPECT_EQ(ExportRaw(model, directory.File("dangling.raw")), ExportResult::Written);
    EXPECT_EQ(ReadWholeFile(directory.File("real/new.raw")), expected);
}

TEST_F(ExportFileTest, LongPathsAndNamesAreWrittenWhole) {
    // Deeper than 259 characters, and a last name as long as a name may be.
    std::string deep = directory.Path();
    // Six levels of 61 characters add 366 to the path. mkdir makes one level at a time, hence the
    // call in each round.
    for (int i = 0; i < 6; ++i) {
        deep += "/" + std::string(60, static_cast<char>('a' + i));
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    const std::string cases[] = {
        deep + "/scan.raw",
        directory.File(std::string(251, 'n') + ".raw"),
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path.size());
        // The old file makes each export a replacement, so the comparison fails if the new
        // contents went to a shortened path.
        WriteWholeFile(path, "old");
        EXPECT_EQ(ExportRaw(model, path), ExportResult::Written);
        EXPECT_EQ(ReadWholeFile(path), expected);
    }
}

}  // namespace
