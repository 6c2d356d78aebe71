// Run with an EGL that finds no driver: the snapshot must fail, say why and
// write nothing, never a black picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/Commands.h"
#include "render/offscreen/OffscreenContext.h"
#include "tests/support/TempDirectory.h"

namespace {

TEST(NoOpenGlSnapshotTest, FailsWithAMessageAndWritesNoPicture) {
    const TempDirectory folder;
    const std::string path = folder.File("no-gl-snapshot.png");
    CommandLine commandLine;
    commandLine.snapshotPath = path;
    DocumentData data;
    ::testing::internal::CaptureStderr();
    const ExitCode status = RunSnapshot(commandLine, data);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, ExitCode::NoOpenGl);
    EXPECT_NE(message.find("no usable OpenGL"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(NoOpenGlSnapshotTest, ContextCreationSaysWhy) {
    std::string error;
    EXPECT_EQ(OffscreenContext::Create(64, 64, error), nullptr);
    EXPECT_NE(error.find("no usable OpenGL"), std::string::npos) << error;
}

}  // namespace
