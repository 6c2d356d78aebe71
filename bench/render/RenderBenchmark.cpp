// Rebuild and frame costs for a scan of 1M points and 2M triangles.
//
// Baselines: a rebuild of an empty document (the fixed GL state work and the
// texture upload) and a frame of an empty document (clear and two list
// calls). A frame of the large scan with nothing shown costs the same as the
// empty one; shown, it differs only by the GL work of drawing its lists.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/BaselineRatio.h"
#include "document/DocumentData.h"
#include "render/Scene.h"
#include "render/offscreen/OffscreenContext.h"

namespace {

constexpr int kGridSide = 1000;  // 1M points, 2 * 999 * 999 triangles

OffscreenContext* Context() {
    static std::unique_ptr<OffscreenContext> context = [] {
        std::string error;
        auto made = OffscreenContext::Create(800, 600, error);
        if (made == nullptr) {
            std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        }
        return made;
    }();
    return context.get();
}

// A gently domed sheet of image points with a triangle pair per grid cell and
// a camera picture, built once.
const DocumentData& LargeScan() {
    static DocumentData* scan = [] {
        auto* data = new DocumentData();
        data->m_pCloud = new PointCloud();
        for (int row = 0; row < kGridSide; ++row) {
            for (int column = 0; column < kGridSide; ++column) {
                const double x = (column - kGridSide / 2) * 0.001;
                const double y = (row - kGridSide / 2) * 0.001;
                const double z = 0.2 * (x * x + y * y);
                data->m_pCloud->AddPoint(new ImagePoint(x, y, z, column * 0.001, row * 0.001, 0.5,
                                                        row * 0.7, column * 0.7));
            }
        }
        data->m_pMesh = new TriangleMesh();
        for (int i = 0; i < data->m_pCloud->GetCount(); ++i) {
            data->m_pMesh->AddVertex(data->m_pCloud->GetPoint(i));
        }
        for (int row = 0; row + 1 < kGridSide; ++row) {
            for (int column = 0; column + 1 < kGridSide; ++column) {
                const int a = row * kGridSide + column;
                data->m_pMesh->AddTriangle(a, a + 1, a + kGridSide + 1);
                data->m_pMesh->AddTriangle(a, a + kGridSide + 1, a + kGridSide);
            }
        }
        data->m_pMesh->ComputeVertexNormals();
        data->m_pTextureBits = new unsigned char[TEXTURE_BYTES];
        for (std::size_t i = 0; i < TEXTURE_BYTES; ++i) {
            data->m_pTextureBits[i] = static_cast<unsigned char>(i * 7);
        }
        data->m_nImageCols = 700;
        data->m_nImageRows = 700;
        return data;
    }();
    return *scan;
}

const DocumentData& EmptyDocument() {
    static DocumentData empty;
    return empty;
}

ViewState PointsAndTriangles(bool color, bool texture) {
    ViewState view;
    view.m_bTriangles = true;
    view.m_bColor = color;
    view.m_bTexture = texture;
    return view;
}

// The rebuild, waited for: the display list is compiled when glFinish returns.
void Rebuild(benchmark::State& state, const DocumentData& data, ViewState view) {
    OffscreenContext* context = Context();
    if (context == nullptr) {
        state.SkipWithError("no usable OpenGL");
        return;
    }
    for (auto _ : state) {
        RebuildScene(view, data, context->GetWidth(), context->GetHeight());
        glFinish();
    }
    ReleaseSceneObjects(view);
}

void Frame(benchmark::State& state, const DocumentData& data, ViewState view) {
    OffscreenContext* context = Context();
    if (context == nullptr) {
        state.SkipWithError("no usable OpenGL");
        return;
    }
    RebuildScene(view, data, context->GetWidth(), context->GetHeight());
    for (auto _ : state) {
        view.m_globalRotation.y += 1.0;
        DrawScene(view, data);
        glFinish();
    }
    ReleaseSceneObjects(view);
}

void BM_RebuildEmpty(benchmark::State& state) {
    Rebuild(state, EmptyDocument(), PointsAndTriangles(true, true));
}
void BM_RebuildLarge(benchmark::State& state) {
    const bool color = state.range(0) != 0;
    const bool texture = state.range(1) != 0;
    Rebuild(state, LargeScan(), PointsAndTriangles(color, texture));
    state.SetLabel(std::string(color ? "color" : "no color") + (texture ? ", texture" : ""));
}
void BM_FrameEmpty(benchmark::State& state) {
    Frame(state, EmptyDocument(), PointsAndTriangles(true, false));
}
// The large scan loaded but nothing of it shown: the same cost as the empty
// document, since a frame does no work per point.
void BM_FrameLargeHidden(benchmark::State& state) {
    ViewState view;
    view.m_bPoints = false;
    Frame(state, LargeScan(), view);
}
void BM_FrameLarge(benchmark::State& state) {
    Frame(state, LargeScan(), PointsAndTriangles(true, false));
}

}  // namespace

BENCHMARK(BM_RebuildEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildLarge)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameLargeHidden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameLarge)->Unit(benchmark::kMillisecond);

// A frame of the large scan with nothing shown should cost what an empty one
// does (a ratio near 1); the rebuild's ratio is what colour and texture add.
int main(int argc, char** argv) {
    return RunBenchmarksWithRatios(
        argc, argv,
        {{"BM_FrameLargeHidden", "BM_FrameEmpty"}, {"BM_RebuildLarge/1/1", "BM_RebuildLarge/0/0"}});
}
