// Drawing a full-size scan (1000 x 1000 image points, about two million edges
// and two million triangles, a 640 x 480 picture) against reading its point
// file the literal way, in the same run.
//
// Baseline: the literal reader (bench/scale/LiteralReader.c: fgets, up to four
// sscanf, one malloc per point into an array grown by realloc) on the scan's
// point file alone, run as its own process as the scale benchmarks run it.
// Measured:
// the rebuild with triangles, colour and texture shown plus the first frame,
// waited for; and single frames of that scene and of all its parts, each
// also after the memory of the frame before was given back, as the viewer
// does when its frames pause (against the frame without, in the same run).
// Each reports the process's resident memory after it (resident_MiB): after
// a frame, and after the frame's memory was given back (released_MiB).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/BaselineRatio.h"
#include "bench/support/FullScanFiles.h"
#include "bench/support/ResidentMemory.h"
#include "document/DocumentData.h"
#include "render/Scene.h"
#include "render/offscreen/OffscreenContext.h"

namespace {

const FullScanFiles& Files() {
    static const FullScanFiles files;
    return files;
}

// The scan as the viewer opens it, once.
const DocumentData& Scan() {
    static DocumentData* scan = [] {
        auto* data = new DocumentData();
        if (data->OpenPointFile(Files().Path("pts")) != OpenResult::Opened) {
            std::fprintf(stderr, "bench_draw_scan: the scan did not open\n");
        }
        return data;
    }();
    return *scan;
}

OffscreenContext* Context() {
    static std::unique_ptr<OffscreenContext> context = [] {
        std::string error;
        auto made = OffscreenContext::Create(640, 480, error);
        if (made == nullptr) {
            std::fprintf(stderr, "bench_draw_scan: %s\n", error.c_str());
        }
        return made;
    }();
    return context.get();
}

// What the View menu shows: triangles with colour and texture, or (all) also
// the points and edges and vertex normals under two lights.
ViewState Shown(bool all) {
    ViewState view;
    view.m_bPoints = all;
    view.m_bEdges = all;
    view.m_bTriangles = true;
    view.m_bColor = true;
    view.m_bTexture = true;
    view.m_bVertexNormals = all;
    view.m_bLight1 = all;
    view.m_bLight3 = all;
    return view;
}

// Runs the literal reader on path, its output thrown away; false when it
// could not be run or failed.
bool RunLiteralReader(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = LITERAL_POINT_READER;
    std::string file = path;
    char* argv[] = {program.data(), file.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void BM_LiteralReader(benchmark::State& state) {
    const std::string path = Files().Path("pts");
    for (auto _ : state) {
        if (!RunLiteralReader(path)) {
            state.SkipWithError("the literal reader did not run");
            break;
        }
    }
}

void BM_RebuildAndFirstFrame(benchmark::State& state) {
    const DocumentData& data = Scan();
    OffscreenContext* context = Context();
    if (context == nullptr) {
        state.SkipWithError("no usable OpenGL");
        return;
    }
    ViewState view = Shown(state.range(0) != 0);
    for (auto _ : state) {
        RebuildScene(view, data, context->GetWidth(), context->GetHeight());
        DrawScene(view, data);
        glFinish();
    }
    ReleaseSceneObjects(view);
}

// Frames of the scene, each after the last one's memory was given back when
// released is set, with the resident memory after the last of them.
void Frames(benchmark::State& state, bool released) {
    const DocumentData& data = Scan();
    OffscreenContext* context = Context();
    if (context == nullptr) {
        state.SkipWithError("no usable OpenGL");
        return;
    }
    ViewState view = Shown(state.range(0) != 0);
    RebuildScene(view, data, context->GetWidth(), context->GetHeight());
    DrawScene(view, data);
    glFinish();
    for (auto _ : state) {
        if (released) {
            state.PauseTiming();
            ReleaseFrameMemory();
            state.ResumeTiming();
        }
        view.m_globalRotation.y += 1.0;
        DrawScene(view, data);
        glFinish();
    }
    state.counters["resident_MiB"] = ResidentMebibytes();
    ReleaseFrameMemory();
    state.counters["released_MiB"] = ResidentMebibytes();
    ReleaseSceneObjects(view);
}

void BM_Frame(benchmark::State& state) {
    Frames(state, false);
}

void BM_FrameAfterRelease(benchmark::State& state) {
    Frames(state, true);
}

}  // namespace

BENCHMARK(BM_LiteralReader)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RebuildAndFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FrameAfterRelease)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The goal: the rebuild and first frame at least twice as fast as the
// literal reader (a ratio of 2 or more). A frame after the memory was given
// back faults it in again: its ratio to the plain frame is that cost.
int main(int argc, char** argv) {
    return RunBenchmarksWithRatios(argc, argv,
                                   {{"BM_RebuildAndFirstFrame/0", "BM_LiteralReader"},
                                    {"BM_RebuildAndFirstFrame/1", "BM_LiteralReader"},
                                    {"BM_FrameAfterRelease/0", "BM_Frame/0"},
                                    {"BM_FrameAfterRelease/1", "BM_Frame/1"}});
}
