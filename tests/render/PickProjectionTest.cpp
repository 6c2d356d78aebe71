// Picking finds a point where the frame draws it: the picking arithmetic's
// projection held against pixels drawn offscreen, under turned, moved and
// scaled views, and the frame's point size and pick mark.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestSupport.h"
#include "interaction/PointPicking.h"
#include "interaction/ViewFraming.h"
#include "render/Scene.h"

namespace {

constexpr RgbaPixel kYellow{255, 255, 0, 255};

class PickProjectionTest : public RenderTest {};

int CountLit(const RgbaImage& picture) {
    int lit = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const RgbaPixel p = picture.At(x, y);
            lit += (p.r > 40 || p.g > 40 || p.b > 40) ? 1 : 0;
        }
    }
    return lit;
}

}  // namespace

TEST_F(PickProjectionTest, EachPointIsPickedWhereTheFrameDrawsIt) {
    struct Pose {
        const char* name;
        double scale;  // of the scan and of the frame
        Vector3 globalRotation;
        Vector3 globalShift;  // added to the starting translation, times scale
        Vector3 relRotation;
        Vector3 relTranslation;  // times scale
    };
    const std::vector<Pose> poses = {
        {"starting pose", 1.0, {0, 180, 180}, {}, {}, {}},
        {"turned and moved", 1.0, {20, 150, 170}, {0.1, -0.05, 0.3}, {5, -10, 15}, {0.05, 0, 0}},
        {"millimetres", 1000.0, {-15, 200, 180}, {0, 0.1, -0.5}, {0, 0, 30}, {0, 0.02, 0.01}},
    };
    const Vector3 points[] = {
        {0.3, 0.1, 0.0}, {-0.4, 0.2, 0.2}, {0.1, -0.25, -0.3}, {-0.2, -0.1, 0.1}};
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        data.FreeData();
        for (const Vector3& p : points) {
            FirstCloud(data).AddPoint(
                new Vector3(p.x * pose.scale, p.y * pose.scale, p.z * pose.scale));
        }
        RebuildScene(view, data, kWidth, kHeight);
        const double s = pose.scale;
        view.m_frameScale = s;
        view.m_globalRotation = pose.globalRotation;
        view.m_globalTranslation =
            Vector3(pose.globalShift.x * s, pose.globalShift.y * s, (pose.globalShift.z - 2.0) * s);
        view.m_relRotation = pose.relRotation;
        view.m_relTranslation = Vector3(pose.relTranslation.x * s, pose.relTranslation.y * s,
                                        pose.relTranslation.z * s);
        const RgbaImage picture = Draw();
        const PointCloud& cloud = *data.m_pCloud;
        for (int i = 0; i < cloud.GetCount(); ++i) {
            SCOPED_TRACE(i);
            const ScreenPoint at =
                ProjectFirstCloudPoint(view, *cloud.GetPoint(i), kWidth, kHeight);
            ASSERT_TRUE(at.visible);
            EXPECT_TRUE(SomePixelNear(picture, {at.x, at.y}, 1, kWhite));
            EXPECT_EQ(PickNearestPoint(view, cloud, kWidth, kHeight, int(at.x), int(at.y)), i);
        }
    }
}

TEST_F(PickProjectionTest, PointSizeAndThePickMarkShowInTheFrame) {
    FirstCloud(data).AddPoint(new Vector3(0.0, 0.0, 0.0));
    RebuildScene(view, data, kWidth, kHeight);
    EXPECT_EQ(CountLit(Draw()), 1);
    view.m_pointSize = 4;
    EXPECT_EQ(CountLit(Draw()), 16);

    view.m_pointSize = 1;
    view.m_bPickMarked = true;
    view.m_pickMark = Vector3(0.0, 0.0, 0.0);
    const RgbaImage marked = Draw();
    const ScreenPoint at = ProjectFirstCloudPoint(view, view.m_pickMark, kWidth, kHeight);
    EXPECT_TRUE(SomePixelNear(marked, {at.x, at.y}, 1, kYellow));
    EXPECT_GT(CountLit(marked), 16);
}

TEST_F(PickProjectionTest, TheFramesAfterAPickDrawTheCloudInItsOwnColour) {
    // Points are lit through the colour material: a marker colour left in the
    // material turned the whole cloud yellow from the second frame on.
    FirstCloud(data).AddPoint(new Vector3(0.0, 0.0, 0.0));
    FirstCloud(data).AddPoint(new Vector3(0.4, 0.3, 0.0));
    RebuildScene(view, data, kWidth, kHeight);
    view.m_bPickMarked = true;
    view.m_pickMark = Vector3(0.0, 0.0, 0.0);
    const Vector3 other = *data.m_pCloud->GetPoint(1);
    const ScreenPoint at = ProjectFirstCloudPoint(view, other, kWidth, kHeight);
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(SomePixelNear(Draw(), {at.x, at.y}, 1, kWhite));
    }
}

TEST_F(PickProjectionTest, TheFrameScaleMovesThePlanes) {
    // 50 000 units away: beyond the starting far plane, inside the one of a
    // scene framed a thousand times larger.
    FirstCloud(data).AddPoint(new Vector3(0.0, 0.0, 0.0));
    RebuildScene(view, data, kWidth, kHeight);
    view.m_globalTranslation = Vector3(0.0, 0.0, -50000.0);
    EXPECT_EQ(CountLit(Draw()), 0);
    view.m_frameScale = 1000.0;
    EXPECT_EQ(CountLit(Draw()), 1);
}
