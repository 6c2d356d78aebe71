#include <cstdio>
#include <new>
#include <string>

#include "cli/Commands.h"
#include "document/MessageTexts.h"
#include "render/Scene.h"
#include "render/ViewState.h"
#include "render/offscreen/OffscreenContext.h"
#include "render/offscreen/PngWriter.h"

namespace {

// The view record as the viewer's menus would leave it for these options.
ViewState SnapshotView(const CommandLine& commandLine) {
    ViewState view;
    static_cast<DisplayFlags&>(view) = commandLine.flags;
    for (int i = 0; i < 4; ++i) {
        view.m_backgroundColor[i] = commandLine.background[i];
    }
    return view;
}

}  // namespace

// Draws through the viewer's own scene code: one rebuild, one frame, read back
// before anything else touches the framebuffer.
ExitCode RunSnapshot(const CommandLine& commandLine, const DocumentData& data) {
    std::string error;
    bool outOfMemory = false;
    auto context =
        OffscreenContext::Create(commandLine.width, commandLine.height, error, &outOfMemory);
    if (context == nullptr) {
        std::fprintf(stderr, "tornesk-export: %s: %s\n", kCannotDrawSnapshotMessage, error.c_str());
        // Too little memory for this size is no lack of OpenGL: a smaller
        // --size may well work.
        return outOfMemory ? ExitCode::FileFailed : ExitCode::NoOpenGl;
    }
    try {
        ViewState view = SnapshotView(commandLine);
        RebuildScene(view, data, context->GetWidth(), context->GetHeight());
        DrawScene(view, data);
        const RgbaImage picture = context->ReadPixels();
        ReleaseSceneObjects(view);
        if (!WritePng(commandLine.snapshotPath, picture, error)) {
            std::fprintf(stderr, "tornesk-export: %s\n", error.c_str());
            return ExitCode::FileFailed;
        }
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "tornesk-export: %s: ", kCannotDrawSnapshotMessage);
        std::fprintf(stderr, kNotEnoughMemoryForPictureMessage, commandLine.width,
                     commandLine.height);
        std::fputc('\n', stderr);
        return ExitCode::FileFailed;
    }
    return ExitCode::Done;
}
