// Opens that once hung, aborted or gave numbers that are not finite: sidecars
// that are no regular files, a lack of memory, coordinates whose sum
// overflows. Each Open runs in a child process, so that a hang or an abort
// is a failed test rather than a stalled or dead test run.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "document/DocumentData.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

namespace {

// Long enough for any Open of these small files, short enough to notice.
constexpr unsigned kHangSeconds = 60;

// Four points, one edge, one triangle: what a good scan holds here.
const char kPoints[] = "0 0 0\n1 0 0\n0 1 0\n1 1 0\n";

enum class ChildEnd { Passed, Failed, Hung, Crashed };

// The exit status of a child whose check passed: no status a test program
// gives by itself, so that a fresh run that ran no test cannot pass.
constexpr int kCheckPassed = 42;

ChildEnd RunInChild(const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(kHangSeconds);
        _exit(check() ? kCheckPassed : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        return WTERMSIG(status) == SIGALRM ? ChildEnd::Hung : ChildEnd::Crashed;
    }
    return WEXITSTATUS(status) == kCheckPassed ? ChildEnd::Passed : ChildEnd::Failed;
}

// A character device of our own, like /dev/zero (1:5): endless bytes. Empty
// when not root.
std::string MakeZeroDevice(const std::string& path) {
    if (geteuid() != 0 || mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
        return "";
    }
    return path;
}

TEST(OpenHazardTest, SidecarsThatAreNoRegularFilesArePassedOver) {
    struct Maker {
        const char* kind;
        // Makes the thing at path; false when it cannot be made here.
        std::function<bool(const TempDirectory&, const std::string&)> make;
    };
    const Maker makers[] = {
        {"FIFO with no writer",
         [](const TempDirectory&, const std::string& path) {
             return mkfifo(path.c_str(), 0600) == 0;
         }},
        {"endless device", [](const TempDirectory&,
                              const std::string& path) { return !MakeZeroDevice(path).empty(); }},
        {"link to an endless device",
         [](const TempDirectory& directory, const std::string& path) {
             const std::string device = MakeZeroDevice(directory.File("zero"));
             return !device.empty() && symlink(device.c_str(), path.c_str()) == 0;
         }},
        {"link to a FIFO",
         [](const TempDirectory& directory, const std::string& path) {
             const std::string fifo = directory.File("fifo");
             return mkfifo(fifo.c_str(), 0600) == 0 && symlink(fifo.c_str(), path.c_str()) == 0;
         }},
        {"folder", [](const TempDirectory&,
                      const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }},
    };
    int checked = 0;
    for (const char* sidecar : {"edg", "trg", "ppm"}) {
        for (const Maker& maker : makers) {
            SCOPED_TRACE(std::string(sidecar) + " that is a " + maker.kind);
            TempDirectory directory;
            const std::string scan = directory.Write("scan.pts", kPoints);
            for (const char* good : {"edg", "trg"}) {
                if (std::string(good) != sidecar) {
                    directory.Write(std::string("scan.") + good,
                                    good[0] == 'e' ? "0 1\n" : "0 1 2\n");
                }
            }
            if (!maker.make(directory, directory.File(std::string("scan.") + sidecar))) {
                continue;
            }
            ++checked;
            const std::string kind = sidecar;
            const ChildEnd end = RunInChild([&] {
                DocumentData data;
                if (data.OpenPointFile(scan) != OpenResult::Opened) {
                    return false;
                }
                const int edges = data.m_pMesh->GetEdgeCount();
                const int triangles = data.m_pMesh->GetTriangleCount();
                return edges == (kind == "edg" ? 0 : 1) && triangles == (kind == "trg" ? 0 : 1) &&
                       data.m_pTextureBits == nullptr;
            });
            EXPECT_EQ(end, ChildEnd::Passed);
        }
    }
    EXPECT_GE(checked, 9) << "the FIFOs and folders can be made by anyone";
}

// The scan that the low-memory Open reads, set only in the fresh process that
// runs it.
constexpr const char* kLowMemoryScanVariable = "TORNESK_LOW_MEMORY_SCAN";

// Runs in a process of its own, started afresh by the test below: a forked
// child would inherit the parent's free heap (the arenas of earlier tests'
// threads), where the Open's threads could find the room the limit denies.
TEST(OpenHazardTest, OpenUnderALowAddressSpaceLimit) {
    const char* scan = std::getenv(kLowMemoryScanVariable);
    if (scan == nullptr) {
        GTEST_SKIP() << "run by ALackOfMemoryIsAnErrorAndNotAnAbort in a fresh process";
    }
    alarm(kHangSeconds);
    DocumentData data;
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(AddressSpaceBytes() + (16 << 20));
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        _exit(1);
    }
    const OpenResult result = data.OpenPointFile(scan);
    const std::string message = DescribeOpenResult(result, scan, data.GetOpenFailure());
    // Left as after a failed Open: the empty cloud, no mesh.
    const bool passed = result == OpenResult::OutOfMemory &&
                        message == std::string("Not enough memory to open ") + scan &&
                        data.m_pCloud != nullptr && data.m_pCloud->GetCount() == 0 &&
                        data.m_pMesh == nullptr;
    _exit(passed ? kCheckPassed : 1);
}

TEST(OpenHazardTest, ALackOfMemoryIsAnErrorAndNotAnAbort) {
    if (!AddressSpaceCanBeLimited()) {
        GTEST_SKIP() << "the sanitizers reserve too much address space for a limit";
    }
    // Two million points in a 12 MB file: far more than the 16 MB of room the
    // child gets above what it already uses, however compactly they are kept.
    TempDirectory directory;
    std::string points;
    points.reserve(12'000'000);
    for (int i = 0; i < 2'000'000; ++i) {
        points += "1 2 3\n";
    }
    const std::string scan = directory.Write("large.pts", points);
    points.clear();
    points.shrink_to_fit();
    const ChildEnd end = RunInChild([&] {
        setenv(kLowMemoryScanVariable, scan.c_str(), 1);
        execl("/proc/self/exe", "document_tests",
              "--gtest_filter=OpenHazardTest.OpenUnderALowAddressSpaceLimit", nullptr);
        return false;
    });
    EXPECT_EQ(end, ChildEnd::Passed);
}

TEST(OpenHazardTest, FiniteCoordinatesGiveAFiniteCentroid) {
    TempDirectory directory;
    DocumentData data;
    // Their sum overflows; their mean does not.
    ASSERT_EQ(data.OpenPointFile(directory.Write("huge.pts",
                                                 "1e308 1e308 -1e308\n"
                                                 "1e308 1e308 -1e308\n"
                                                 "1e308 1.5e308 -1e308\n")),
              OpenResult::Opened);
    const Vector3& centroid = data.m_firstCloudCentroid;
    EXPECT_EQ(centroid.x, 1e308);
    EXPECT_NEAR(centroid.y / 1e308, 7.0 / 6.0, 1e-15);
    EXPECT_EQ(centroid.z, -1e308);
    for (int i = 0; i < data.m_pCloud->GetCount(); ++i) {
        const Vector3* point = data.m_pCloud->GetPoint(i);
        EXPECT_TRUE(std::isfinite(point->x) && std::isfinite(point->y) && std::isfinite(point->z))
            << "point " << i;
    }
    EXPECT_EQ(data.m_pCloud->GetPoint(0)->x, 0.0);
}

TEST(OpenHazardTest, PointsTooFarApartToCentreAreRefused) {
    TempDirectory directory;
    DocumentData data;
    // The centroid lies near 6e307; the first point is 2.3e308 from it.
    const std::string scan =
        directory.Write("apart.pts", "-1.7e308 0 0\n1.7e308 0 0\n1.7e308 0 0\n");
    const OpenResult result = data.OpenPointFile(scan);
    EXPECT_EQ(result, OpenResult::CouldNotOpen);
    EXPECT_EQ(DescribeOpenResult(result, scan, data.GetOpenFailure()),
              "Could not open file " + scan +
                  ": Numerical result out of range (the points lie too far apart to be centred)");
    ASSERT_NE(data.m_pCloud, nullptr);
    EXPECT_EQ(data.m_pCloud->GetCount(), 0);
}

}  // namespace
