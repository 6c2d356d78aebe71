// Every writer of the program (the exports, the snapshot's PNG, the alignment
// matrix) against one table of faults: whatever goes wrong, the target is as
// it was (or, for a device or FIFO, still that device or FIFO), nothing is
// left beside it, and the message names the file and the reason.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/ExportSequence.h"
#include "files/ProtectedInputs.h"
#include "geometry/PointCloud.h"
#include "interaction/AlignmentFile.h"
#include "render/offscreen/PngWriter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WholeFile.h"

namespace {

// One writer: writes its file at path and gives the message shown for a
// failure, empty when it succeeded.
struct Writer {
    const char* name;
    std::function<std::string(const std::string& path)> write;
};

std::string ExportPoints(const std::string& path) {
    PointCloud cloud;
    for (int i = 0; i < 200; ++i) {
        cloud.AddPoint(new Vector3(i, 2.0 * i, 3.0 * i));
    }
    ExportFailure failure;
    const ExportResult result =
        ExportToFile(ExportFormat::RhinoPoints, ExportSource(&cloud, nullptr), path, {}, &failure);
    return DescribeExportResult(result, failure);
}

std::string WritePicture(const std::string& path) {
    RgbaImage image;
    image.width = 64;
    image.height = 64;
    image.pixels.resize(64 * 64 * 4);
    // Noise, so that the compressed picture stays larger than the limits below.
    unsigned state = 12345;
    for (unsigned char& byte : image.pixels) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 16);
    }
    std::string error;
    return WritePng(path, image, error) ? std::string() : error;
}

std::string SaveAlignment(const std::string& path) {
    ExportFailure failure;
    const Matrix4 matrix = Matrix4::RotationX(33.0) * Matrix4::Translation(Vector3(0.1, 0.2, 0.3));
    const ExportResult result = SaveAlignmentFile(path, matrix, &failure);
    return DescribeExportResult(result, failure);
}

const Writer kWriters[] = {
    {"export", ExportPoints},
    {"snapshot", WritePicture},
    {"alignment", SaveAlignment},
};

constexpr char kOriginal[] = "the user's file, which must survive";

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* listing = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(listing);
    }
    return names;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

class WriterFaultTest : public testing::TestWithParam<Writer> {
  protected:
    std::string Write(const std::string& path) { return GetParam().write(path); }

    // The folder holds exactly these names: no temporary file was left.
    void ExpectOnly(const std::vector<std::string>& names) {
        EXPECT_EQ(directory.List(), names) << "something was left beside the target";
    }

    TempDirectory directory;
};

TEST_P(WriterFaultTest, AFullDiskLeavesTheOldFileAndNothingBeside) {
    const std::string path = directory.Write("out", kOriginal);
    // A file-size limit refuses writes past it as a full disk would; the writer
    // ignores the signal the kernel sends, so the write fails with EFBIG.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string message = Write(path);
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(message, "Could not write file " + path + ": File too large");
    EXPECT_EQ(ReadWholeFile(path), kOriginal);
    ExpectOnly({"out"});
}

TEST_P(WriterFaultTest, DevicesAreWrittenInPlaceAndNeverReplaced) {
    const std::string full = directory.Device("full");
    const std::string null = directory.Device("null");
    if (full.empty() || null.empty()) {
        GTEST_SKIP() << "no device node of our own can be made here (not root)";
    }
    EXPECT_EQ(Write(full), "Could not write file " + full + ": No space left on device");
    EXPECT_EQ(Write(null), "");
    for (const std::string& device : {full, null}) {
        struct stat status {};
        ASSERT_EQ(lstat(device.c_str(), &status), 0) << device << " was removed";
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << device << " was replaced";
    }
    ExpectOnly({"full", "null"});
}

TEST_P(WriterFaultTest, AFifoIsWrittenInPlace) {
    const std::string fifo = directory.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Reading end first, so that the writer's open does not wait; the file
    // fits in the pipe.
    const int readEnd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(readEnd, 0);
    EXPECT_EQ(Write(fifo), "");
    char block[65536];
    EXPECT_GT(read(readEnd, block, sizeof block), 0);
    close(readEnd);
    struct stat status {};
    ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ExpectOnly({"fifo"});
}

TEST_P(WriterFaultTest, AnOwnDescriptorIsWrittenIntoAndNeverReplaced) {
    // As "tornesk-export --vrml /dev/stdout ... >> log" would: the log is
    // added to, not replaced by a file of its own.
    const std::string log = directory.Write("log", "earlier lines\n");
    struct stat before {};
    ASSERT_EQ(stat(log.c_str(), &before), 0);
    const int descriptor = open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const std::string name = "/dev/fd/" + std::to_string(descriptor);
    EXPECT_EQ(Write(name), "");
    EXPECT_EQ(fcntl(descriptor, F_GETFD), FD_CLOEXEC) << "the descriptor was closed";
    close(descriptor);
    const std::string text = ReadWholeFile(log);
    EXPECT_TRUE(StartsWith(text, "earlier lines\n"));
    EXPECT_GT(text.size(), 100u);
    struct stat after {};
    ASSERT_EQ(stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the log was replaced";
    ExpectOnly({"log"});
}

TEST_P(WriterFaultTest, AWriteProtectedFileIsRefusedEvenForRoot) {
    const std::string path = directory.Write("protected", kOriginal);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(Write(path), "Could not open file " + path + ": Permission denied (write-protected)");
    EXPECT_EQ(ReadWholeFile(path), kOriginal);
    ExpectOnly({"protected"});
}

TEST_P(WriterFaultTest, ALinkPlantedInASharedFolderIsRefused) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make a link owned by another user";
    }
    // A /tmp of our own: sticky and world-writable, owned by us (root); the
    // link in it belongs to another user and leads to a file of ours.
    const std::string shared = directory.File("shared");
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string victim = directory.Write("victim", kOriginal);
    const std::string link = shared + "/out";
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);

    EXPECT_EQ(Write(link), "Could not open file " + link +
                               ": Permission denied (a link made by another user in a shared "
                               "folder)");
    EXPECT_EQ(ReadWholeFile(victim), kOriginal);
    struct stat status {};
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ExpectOnly({"shared", "victim"});

    // Our own link in the same folder is followed, and the link stays.
    ASSERT_EQ(lchown(link.c_str(), 0, 0), 0);
    EXPECT_EQ(Write(link), "");
    EXPECT_NE(ReadWholeFile(victim), kOriginal);
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST_P(WriterFaultTest, AFileOfTheScanBeingReadIsRefusedUnderEverySpelling) {
    const std::string scan = directory.Write("scan.pts", kOriginal);
    ASSERT_EQ(link(scan.c_str(), directory.File("hard-link.pts").c_str()), 0);
    ASSERT_EQ(symlink("scan.pts", directory.File("soft-link.pts").c_str()), 0);
    ProtectedInputs inputs;
    inputs.Add(scan);
    for (const std::string& spelling :
         {scan, directory.Path() + "/./scan.pts", directory.File("hard-link.pts"),
          directory.File("soft-link.pts")}) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(Write(spelling), "Could not open file " + spelling +
                                       ": Invalid argument (it is a file of the scan being read)");
    }
    EXPECT_EQ(ReadWholeFile(scan), kOriginal);
    inputs.Clear();
    EXPECT_EQ(Write(scan), "") << "a scan no longer loaded may be overwritten";
}

TEST_P(WriterFaultTest, AFolderWhereNothingCanBeMadeIsNamedAsTheReason) {
    // A writable file in a read-only folder: writing it in place could leave
    // it truncated, so it is refused, and the message says what to change.
    ASSERT_EQ(chmod(directory.Path().c_str(), 0777), 0);
    const std::string folder = directory.File("read-only");
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    const std::string path = folder + "/out";
    WriteWholeFile(path, kOriginal);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const std::string expected = "Could not open file " + path +
                                 ": Permission denied (no new file can be made in its folder, "
                                 "so it cannot be replaced safely)";
    const auto check = [&] { return Write(path) == expected; };
    const ChildOutcome outcome = RunUnprivileged(check);
    if (outcome == ChildOutcome::CannotDropRoot) {
        GTEST_SKIP() << "running as root and cannot become another user";
    }
    EXPECT_EQ(outcome, ChildOutcome::Passed) << expected;
    EXPECT_EQ(ReadWholeFile(path), kOriginal);
    chmod(folder.c_str(), 0755);
    ExpectOnly({"read-only"});
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"out"});
}

TEST_P(WriterFaultTest, AnOrdinaryWriteReplacesTheFileAndLeavesNothingBeside) {
    const std::string path = directory.Write("out", kOriginal);
    EXPECT_EQ(Write(path), "");
    EXPECT_NE(ReadWholeFile(path), kOriginal);
    EXPECT_TRUE(StartsWith(
        Write(directory.File("missing/out")),
        "Could not open file " + directory.File("missing/out") + ": No such file or directory"));
    ExpectOnly({"out"});
}

// The target that the low-memory export writes, set only in the fresh process
// that runs it.
constexpr const char* kLowMemoryTargetVariable = "TORNESK_LOW_MEMORY_TARGET";
// Its exit status when the export failed as it should: no status the test
// program would give by itself, so that a run that skipped it cannot pass.
constexpr int kFailedAsItShould = 42;

// Runs in a process of its own, started afresh by the test below: a forked
// child would inherit the free heap of earlier tests, where the export's
// buffer could find the room the limit is to deny.
TEST(ExportMemoryTest, ExportUnderALowAddressSpaceLimit) {
    const char* path = std::getenv(kLowMemoryTargetVariable);
    if (path == nullptr) {
        GTEST_SKIP() << "run by ALackOfMemoryLeavesTheTargetAndNothingBeside in a fresh process";
    }
    PointCloud cloud;
    cloud.AddPoint(new Vector3(1.0, 2.0, 3.0));
    // The export's write buffer alone is a megabyte: 256 KB of room is not
    // enough.
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(AddressSpaceBytes() + (256 << 10));
    setrlimit(RLIMIT_AS, &limit);
    ExportFailure failure;
    const ExportResult result =
        ExportToFile(ExportFormat::RhinoPoints, ExportSource(&cloud, nullptr), path, {}, &failure);
    const std::string expected =
        std::string("Could not write file ") + path + ": Cannot allocate memory";
    _exit(DescribeExportResult(result, failure) == expected ? kFailedAsItShould : 1);
}

TEST(ExportMemoryTest, ALackOfMemoryLeavesTheTargetAndNothingBeside) {
    if (!AddressSpaceCanBeLimited()) {
        GTEST_SKIP() << "the sanitizers reserve too much address space for a limit";
    }
    TempDirectory directory;
    const std::string path = directory.Write("out", kOriginal);
    const pid_t child = fork();
    if (child == 0) {
        setenv(kLowMemoryTargetVariable, path.c_str(), 1);
        execl("/proc/self/exe", "files_tests",
              "--gtest_filter=ExportMemoryTest.ExportUnderALowAddressSpaceLimit", nullptr);
        _exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kFailedAsItShould);
    EXPECT_EQ(ReadWholeFile(path), kOriginal);
    EXPECT_EQ(directory.List(), std::vector<std::string>{"out"});
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriterFaultTest, testing::ValuesIn(kWriters),
                         [](const testing::TestParamInfo<Writer>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
