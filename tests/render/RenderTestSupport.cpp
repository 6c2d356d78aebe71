/*
 * Builds small documents, predicts where their points should land in a picture, and compares
 * pixels with what was expected. The cloud, mesh and texture helpers write straight into the
 * document data, creating an object when it is absent. The fixture shares one offscreen context
 * among the tests of a suite, while each test has its own view and data. A test fills the data,
 * rebuilds and draws, then checks the returned image at a computed position; the comparisons
 * return assertion results that carry their own failure text.
 */
#include "RenderTestSupport.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "render/Scene.h"

std::unique_ptr<OffscreenContext> RenderTest::context;
std::string RenderTest::contextError;

PointCloud& FirstCloud(DocumentData& data) {
    if (data.m_pCloud == nullptr) {
        data.m_pCloud = new PointCloud();
    }
    return *data.m_pCloud;
}

PointCloud& SecondCloud(DocumentData& data) {
    if (data.m_pSecondCloud == nullptr) {
        data.m_pSecondCloud = new PointCloud();
    }
    data.m_bSecondCloud = true;
    return *data.m_pSecondCloud;
}

TriangleMesh& MeshOverFirstCloud(DocumentData& data) {
    // Vertices are added only when the mesh is created. A point added to the cloud afterwards gets
    // no vertex, even if this is called again, which is how a test obtains a mesh over part of its
    // cloud.
    if (data.m_pMesh == nullptr) {
        PointCloud& cloud = FirstCloud(data);
        data.m_pMesh = new TriangleMesh();
        for (int i = 0; i < cloud.GetCount(); ++i) {
            data.m_pMesh->AddVertex(cloud.GetPoint(i));
        }
    }
    return *data.m_pMesh;
}

void LoadTexture(DocumentData& data, int cols, int rows,
                 RgbaPixel (*colorAt)(int row, int column)) {
    delete[] data.m_pTextureBits;
    data.m_pTextureBits = new unsigned char[TEXTURE_BYTES];
    std::fill(data.m_pTextureBits, data.m_pTextureBits + TEXTURE_BYTES, TEXTURE_FILL);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < cols; ++column) {
            const RgbaPixel color = colorAt(row, column);
            // Rows are TEXTURE_SIZE texels apart, not cols, so pixel (2, 3) starts at byte (2 *
            // TEXTURE_SIZE + 3) * 4. Neither cols nor rows may exceed TEXTURE_SIZE, or texels
            // would spill into the next row or past the buffer.
            unsigned char* texel =
                data.m_pTextureBits + (std::size_t(row) * TEXTURE_SIZE + column) * 4;
            // Bytes are stored blue, green, red; the alpha of the given colour is dropped and 0
            // written instead.
            texel[0] = color.b;
            texel[1] = color.g;
            texel[2] = color.r;
            texel[3] = 0;
        }
    }
    data.m_nImageCols = cols;
    data.m_nImageRows = rows;
}

// The eye looks along negative z, so eye.z must be below zero. For eye (0.5, 0.25, -2) in a 200 x
// 100 picture, focal is about 2.414 and aspect 2; both normalised coordinates come to 0.302,
// giving x = 130.2 and y = 34.9.
PicturePosition ProjectEyePoint(const Vector3& eye, int width, int height) {
    const double focal = 1.0 / std::tan(22.5 * std::numbers::pi / 180.0);
    const double aspect = double(width) / double(height);
    const double ndcX = focal / aspect * eye.x / -eye.z;
    const double ndcY = focal * eye.y / -eye.z;
    return {(ndcX + 1.0) * 0.5 * width, (1.0 - ndcY) * 0.5 * height};
}

Vector3 EyeAfterRebuild(const Vector3& point, const Vector3& centre) {
    // A half turn about x mirrors y and z around the centre and leaves x alone, so centre.x plays
    // no part. With centre (0, 0, 1), the point (0.2, 0.3, 0.4) lands at (0.2, -0.3, -0.4).
    return Vector3(point.x, 2.0 * centre.y - point.y, 2.0 * centre.z - point.z - 2.0);
}

namespace {

bool Near(RgbaPixel a, RgbaPixel b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) inside
// libstdc++ on a literal + std::string.
std::string Describe(RgbaPixel p) {
    std::string text = "(";
    text += std::to_string(p.r);
    text += ", ";
    text += std::to_string(p.g);
    text += ", ";
    text += std::to_string(p.b);
    text += ")";
    return text;
}

std::string Where(int x, int y) {
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ")";
    return text;
}

bool Inside(const RgbaImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

}  // namespace

::testing::AssertionResult PixelNear(const RgbaImage& image, int x, int y, RgbaPixel expected,
                                     int tolerance) {
    if (!Inside(image, x, y)) {
        return ::testing::AssertionFailure()
               << "pixel " << Where(x, y) << " is outside the picture";
    }
    const RgbaPixel actual = image.At(x, y);
    if (Near(actual, expected, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel " << Where(x, y) << " is " << Describe(actual) << ", expected "
           << Describe(expected) << " +- " << tolerance;
}

::testing::AssertionResult SomePixelNear(const RgbaImage& image, PicturePosition at, int radius,
                                         RgbaPixel expected, int tolerance) {
    // Floor rather than a plain cast, which would round -0.3 to 0 and move a position just outside
    // the picture into it.
    const int cx = int(std::floor(at.x));
    const int cy = int(std::floor(at.y));
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            // Neighbours beyond the border are skipped, so a position at the edge can still match.
            // With radius 1, up to nine pixels are tried.
            if (Inside(image, x, y) && Near(image.At(x, y), expected, tolerance)) {
                return ::testing::AssertionSuccess();
            }
        }
    }
    auto failure = ::testing::AssertionFailure();
    failure << "no pixel within " << radius << " of " << Where(cx, cy) << " is "
            << Describe(expected) << " +- " << tolerance;
    if (Inside(image, cx, cy)) {
        failure << "; the pixel there is " << Describe(image.At(cx, cy));
    }
    return failure;
}

::testing::AssertionResult OnlyBackground(const RgbaImage& image, RgbaPixel background,
                                          int tolerance) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!Near(image.At(x, y), background, tolerance)) {
                return ::testing::AssertionFailure()
                       << "pixel " << Where(x, y) << " is " << Describe(image.At(x, y))
                       << ", expected the background " << Describe(background);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

void RenderTest::SetUpTestSuite() {
    // On failure the context stays null and contextError keeps the reason, which SetUp then
    // reports for each test.
    if (context == nullptr) {
        context = OffscreenContext::Create(kWidth, kHeight, contextError);
    }
}

void RenderTest::TearDownTestSuite() {
    context.reset();
}

void RenderTest::SetUp() {
    // A fatal failure here skips the test body, but GoogleTest still calls TearDown, hence the
    // null check there.
    ASSERT_NE(context, nullptr) << contextError;
    ASSERT_TRUE(context->MakeCurrent());
    glViewport(0, 0, kWidth, kHeight);
}

void RenderTest::TearDown() {
    // The next test starts without lists or texture, as a fresh view would.
    if (context != nullptr) {
        ReleaseSceneObjects(view);
    }
}

RgbaImage RenderTest::RebuildAndDraw() {
    // The rebuild writes to the view, so a test that wants its own pose sets it afterwards and
    // calls Draw alone.
    RebuildScene(view, data, kWidth, kHeight);
    return Draw();
}

RgbaImage RenderTest::Draw() {
    DrawScene(view, data);
    return context->ReadPixels();
}
