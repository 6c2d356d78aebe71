// tornesk-export --snapshot: the options reach the view record, the picture
// is the viewer's frame, and a PNG that cannot be written is an error.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "RenderTestSupport.h"
#include "cli/Commands.h"
#include "render/offscreen/OffscreenContext.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

namespace {

// The PNG read back as RGB; width 0 when it cannot be read or has alpha.
RgbaImage ReadRgbPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    RgbaImage image;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        return image;
    }
    const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (hasAlpha || png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return image;
    }
    image.width = int(png.width);
    image.height = int(png.height);
    image.pixels = std::move(pixels);
    return image;
}

class SnapshotTest : public ::testing::Test {
  protected:
    void SetUp() override { commandLine.snapshotPath = folder.File("snapshot.png"); }

    TempDirectory folder;
    CommandLine commandLine;
    DocumentData data;
};

TEST_F(SnapshotTest, DrawsTheScanAsTheViewerWouldIntoAnOpaquePng) {
    // A red first-cloud point left of the centre and a second cloud point
    // right of it: colours on, so the first is red and the second white.
    FirstCloud(data).AddPoint(new ColorPoint(-0.4, 0.0, 0.0, 0.5, 0.0, 0.0));
    SecondCloud(data).AddPoint(new Vector3(0.4, 0.0, 0.0));
    commandLine.width = 120;
    commandLine.height = 60;
    commandLine.flags.m_bColor = true;
    commandLine.background[2] = 1.0f;  // blue, alpha 0: the PNG has no alpha
    ASSERT_EQ(RunSnapshot(commandLine, data), ExitCode::Done);

    const RgbaImage picture = ReadRgbPng(commandLine.snapshotPath);
    ASSERT_EQ(picture.width, 120) << "no RGB PNG of the asked size";
    ASSERT_EQ(picture.height, 60);
    EXPECT_TRUE(PixelNear(picture, 0, 0, {0, 0, 255, 255}));
    // The centre is half-way between the clouds' centroids: (0, 0, 0).
    const Vector3 centre;
    EXPECT_TRUE(SomePixelNear(
        picture, ProjectEyePoint(EyeAfterRebuild(Vector3(-0.4, 0, 0), centre), 120, 60), 1,
        {153, 0, 0, 255}));
    EXPECT_TRUE(SomePixelNear(
        picture, ProjectEyePoint(EyeAfterRebuild(Vector3(0.4, 0, 0), centre), 120, 60), 1, kWhite));
}

TEST_F(SnapshotTest, ShowAndLightOptionsChooseWhatIsDrawnAndHowItIsLit) {
    // A grey triangle facing the viewer's side, in view only with triangles
    // shown, bright only under a light on that side.
    PointCloud& cloud = FirstCloud(data);
    cloud.AddPoint(new ColorPoint(-0.5, -0.5, 0.0, 0.5));
    cloud.AddPoint(new ColorPoint(0.5, -0.5, 0.0, 0.5));
    cloud.AddPoint(new ColorPoint(0.0, 0.5, 0.0, 0.5));
    TriangleMesh& mesh = MeshOverFirstCloud(data);
    mesh.AddTriangle(0, 1, 2);
    mesh.ComputeVertexNormals();
    struct Case {
        const char* options;
        bool triangles;
        bool ambient;
        bool DisplayFlags::*light;  // null: none
        unsigned char expected;
    };
    const Case cases[] = {
        {"--show points", false, true, nullptr, 0},
        {"--show triangles,color --lights ambient", true, true, nullptr, 153},
        {"--show triangles,color --lights 3", true, false, &DisplayFlags::m_bLight3, 130},
        {"--show triangles,color --lights 2", true, false, &DisplayFlags::m_bLight2, 26},
    };
    commandLine.width = 40;
    commandLine.height = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        DisplayFlags& flags = commandLine.flags;
        flags = DisplayFlags();
        flags.m_bPoints = !c.triangles;
        flags.m_bTriangles = c.triangles;
        flags.m_bColor = c.triangles;
        flags.m_bAmbient = c.ambient;
        if (c.light) {
            flags.*c.light = true;
        }
        ASSERT_EQ(RunSnapshot(commandLine, data), ExitCode::Done);
        const RgbaImage picture = ReadRgbPng(commandLine.snapshotPath);
        ASSERT_EQ(picture.width, 40);
        EXPECT_TRUE(PixelNear(picture, 20, 15, {c.expected, c.expected, c.expected, 255}));
    }
}

TEST_F(SnapshotTest, UnwritablePngIsAnErrorWithTheReason) {
    FirstCloud(data).AddPoint(new Vector3(0.0, 0.0, 0.0));
    commandLine.snapshotPath = folder.File("no such folder/snapshot.png");
    ::testing::internal::CaptureStderr();
    const ExitCode status = RunSnapshot(commandLine, data);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, ExitCode::FileFailed);
    EXPECT_NE(message.find(commandLine.snapshotPath), std::string::npos) << message;
    EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(commandLine.snapshotPath));
}

TEST(SnapshotMemoryTest, APictureTooLargeForTheMemoryIsSaidToBeSo) {
    if (!AddressSpaceCanBeLimited()) {
        GTEST_SKIP() << "the sanitizers reserve too much address space for a limit";
    }
    // In a child: with 64 MB of room, a 16384 x 16384 picture (2 GB of colour
    // and depth) cannot be had, though the GL itself works.
    const pid_t child = fork();
    if (child == 0) {
        std::string error;
        if (OffscreenContext::Create(8, 8, error) == nullptr) {
            _exit(77);
        }
        struct rlimit limit {};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(AddressSpaceBytes() + (64 << 20));
        setrlimit(RLIMIT_AS, &limit);
        bool outOfMemory = false;
        const bool refused = OffscreenContext::Create(16384, 16384, error, &outOfMemory) == nullptr;
        const std::string start = "not enough memory for a picture of 16384x16384 pixels";
        _exit(refused && outOfMemory && error.compare(0, start.size(), start) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no usable OpenGL here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
