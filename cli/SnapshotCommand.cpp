#include <cstdio>
#include <new>
#include <string>

#include "cli/Commands.h"
#include "render/Scene.h"
#include "render/ViewState.h"
#include "render/offscreen/OffscreenContext.h"
#include "render/offscreen/PngWriter.h"

namespace {

// The view record as the viewer's menus would leave it for these options.
ViewState SnapshotView(const CommandLine& commandLine) {
    ViewState view;
    const ShowOptions& show = commandLine.show;
    view.m_bPoints = show.points;
    view.m_bEdges = show.edges;
    view.m_bTriangles = show.triangles;
    view.m_bTexture = show.texture;
    view.m_bColor = show.color;
    view.m_bVertexNormals = show.normals;
    const LightOptions& lights = commandLine.lights;
    view.m_bAmbient = lights.ambient;
    view.m_bLight0 = lights.light[0];
    view.m_bLight1 = lights.light[1];
    view.m_bLight2 = lights.light[2];
    view.m_bLight3 = lights.light[3];
    for (int i = 0; i < 4; ++i) {
        view.m_backgroundColor[i] = commandLine.background[i];
    }
    return view;
}

}  // namespace

// Draws through the viewer's own scene code: one rebuild, one frame, read back
// before anything else touches the framebuffer.
int RunSnapshot(const CommandLine& commandLine, const DocumentData& data) {
    std::string error;
    bool outOfMemory = false;
    auto context =
        OffscreenContext::Create(commandLine.width, commandLine.height, error, &outOfMemory);
    if (context == nullptr) {
        std::fprintf(stderr, "tornesk-export: cannot draw the snapshot: %s\n", error.c_str());
        // Too little memory for this size is no lack of OpenGL: a smaller
        // --size may well work.
        return outOfMemory ? kExitWriteFailed : kExitNotAvailable;
    }
    try {
        ViewState view = SnapshotView(commandLine);
        RebuildScene(view, data, context->GetWidth(), context->GetHeight());
        DrawScene(view, data);
        const RgbaImage picture = context->ReadPixels();
        ReleaseSceneObjects(view);
        if (!WritePng(commandLine.snapshotPath, picture, error)) {
            std::fprintf(stderr, "tornesk-export: %s\n", error.c_str());
            return kExitWriteFailed;
        }
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr,
                     "tornesk-export: cannot draw the snapshot: not enough memory for a picture "
                     "of %dx%d pixels\n",
                     commandLine.width, commandLine.height);
        return kExitWriteFailed;
    }
    return 0;
}
