#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/DocumentData.h"
#include "render/ViewState.h"
#include "render/offscreen/OffscreenContext.h"
#include "render/offscreen/RgbaImage.h"

// Small scenes for the render tests, built straight into a document's data
// (which owns and frees them).
PointCloud& FirstCloud(DocumentData& data);
// The second cloud, shown.
PointCloud& SecondCloud(DocumentData& data);
// The mesh over the first cloud: one vertex per point it holds now, so add
// the points first.
TriangleMesh& MeshOverFirstCloud(DocumentData& data);
// A texture buffer holding a cols x rows picture whose pixel (row, column) is
// colorAt(row, column); the rest is the fill grey, as an Open leaves it.
void LoadTexture(DocumentData& data, int cols, int rows, RgbaPixel (*colorAt)(int row, int column));

// Where a point given in eye coordinates lands in a picture of width x height
// (x to the right, y down from the top edge, in pixels), under the scene's
// projection: 45 degrees vertically, aspect width / height.
struct PicturePosition {
    double x;
    double y;
};
PicturePosition ProjectEyePoint(const Vector3& eye, int width, int height);
// Eye coordinates of a cloud point right after a rebuild: a half turn about x
// through the rotation centre, two units in front of the eye. For a centred
// cloud (centre 0) that is (x, -y, -z - 2).
Vector3 EyeAfterRebuild(const Vector3& point, const Vector3& centre);

// Colour comparisons on red, green and blue (alpha is not shown by the
// viewer's window) within a tolerance per channel; failures name the first
// mismatching pixel with its position and values.
::testing::AssertionResult PixelNear(const RgbaImage& image, int x, int y, RgbaPixel expected,
                                     int tolerance = 2);
// Some pixel within radius of (x, y) matches: point and line rasterisation
// may land a pixel to either side of the exact position.
::testing::AssertionResult SomePixelNear(const RgbaImage& image, PicturePosition at, int radius,
                                         RgbaPixel expected, int tolerance = 2);
::testing::AssertionResult OnlyBackground(const RgbaImage& image, RgbaPixel background,
                                          int tolerance = 2);

constexpr RgbaPixel kBlack{0, 0, 0, 0};
constexpr RgbaPixel kWhite{255, 255, 255, 255};
constexpr RgbaPixel kFillGrey{TEXTURE_FILL, TEXTURE_FILL, TEXTURE_FILL, 255};

// One offscreen context, 200 x 100 pixels, for all tests of a program. The
// picture is deliberately not 4:3, so that every placement also checks that
// the projection follows the viewport's shape.
class RenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A rebuild for the whole picture, then one frame.
    RgbaImage RebuildAndDraw();
    // One frame from the lists of the last rebuild.
    RgbaImage Draw();
    PicturePosition WhereRebuildPuts(const Vector3& point) const {
        return ProjectEyePoint(EyeAfterRebuild(point, view.m_rotationCenter), kWidth, kHeight);
    }

    static std::unique_ptr<OffscreenContext> context;
    static std::string contextError;

    ViewState view;
    DocumentData data;
};
