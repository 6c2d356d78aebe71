/*
 * Checks how a view is fitted to a scene, zoomed and moved, mostly by projecting cloud points into
 * a 400 by 300 picture and looking at where they land. Scenes come from LoadBox or are built by
 * hand, and every view begins as the reset pose of Starting. That pose looks at the origin from a
 * distance of 2 with a frame scale of 1, which the exact numbers in the tests build on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/DocumentData.h"
#include "interaction/MouseMotion.h"
#include "interaction/NavigationKey.h"
#include "interaction/PointPicking.h"
#include "interaction/ViewFraming.h"
#include "interaction/ViewMatrices.h"

namespace {

constexpr double kAspect = 4.0 / 3.0;

// A cloud of the eight corners of a box of half sizes (hx, hy, hz) around
// centre, as the first cloud of a document.
void LoadBox(DocumentData& data, double hx, double hy, double hz, Vector3 centre = {}) {
    data.m_pCloud = new PointCloud;
    // z runs fastest, so point 0 is the corner with all three signs negative and point 7 the one
    // with all three positive.
    for (const double sx : {-1.0, 1.0}) {
        for (const double sy : {-1.0, 1.0}) {
            for (const double sz : {-1.0, 1.0}) {
                data.m_pCloud->AddPoint(
                    new Vector3(centre.x + sx * hx, centre.y + sy * hy, centre.z + sz * hz));
            }
        }
    }
}

ViewState Starting() {
    ViewState view;
    view.ResetTransforms();
    return view;
}

// Every corner in the picture, and the farthest one from its centre near
// the picture's edge: the sphere round the box touches the narrower side.
void ExpectFramed(const ViewState& view, const DocumentData& data) {
    EXPECT_TRUE(ViewShowsSceneWhole(view, data, kAspect));
    double widest = 0.0;
    for (int i = 0; i < data.m_pCloud->GetCount(); ++i) {
        const ScreenPoint p = ProjectFirstCloudPoint(view, *data.m_pCloud->GetPoint(i), 400, 300);
        EXPECT_TRUE(p.visible) << i;
        widest = std::max(widest, std::hypot(p.x - 200.0, p.y - 150.0));
    }
    // Half the picture's height is 150, so the farthest corner must lie between 37.5 and 150
    // pixels from the middle. The lower bound catches a fit that leaves the cloud whole but tiny.
    EXPECT_GT(widest, 0.25 * 150.0);
    EXPECT_LE(widest, 150.0);
}

}  // namespace

TEST(ViewFraming, TheStartingPoseStaysForAScanItShowsWhole) {
    // The sample scan's size: about a metre at two metres.
    DocumentData data;
    LoadBox(data, 0.4, 0.3, 0.2);
    ViewState view = Starting();
    ChooseStartingFrame(view, data, kAspect);
    EXPECT_EQ(view.m_frameScale, 1.0);
    EXPECT_EQ(view.m_globalTranslation.z, -2.0);
    EXPECT_EQ(view.m_globalTranslation.x, 0.0);
}

TEST(ViewFraming, ScansTheStartingPoseCannotShowWholeOpenFitted) {
    struct Case {
        const char* name;
        double hx, hy, hz;
        Vector3 centre;
    };
    // At a distance of 2, the third box, 1.995 deep to each side, comes within 0.005 of the eye.
    // The second lies inside the picture but is refused as too small.
    const std::vector<Case> cases = {
        {"millimetres", 400.0, 300.0, 200.0, {}},
        {"a few millimetres in metres", 0.004, 0.003, 0.002, {}},
        {"reaching past the near plane", 0.3, 0.3, 1.995, {}},
        {"off to the side", 0.1, 0.1, 0.1, {3.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentData data;
        LoadBox(data, c.hx, c.hy, c.hz, c.centre);
        ViewState view = Starting();
        // The fit is only put to the test if the starting pose fails first; otherwise
        // ChooseStartingFrame would leave the view as it is.
        EXPECT_FALSE(ViewShowsSceneWhole(view, data, kAspect));
        ChooseStartingFrame(view, data, kAspect);
        ExpectFramed(view, data);
        // The orientation of the starting pose is kept.
        EXPECT_EQ(view.m_globalRotation.y, 180.0);
        EXPECT_EQ(view.m_globalRotation.z, 180.0);
    }
}

TEST(ViewFraming, FitKeepsTheTurnedViewAndFramesBothClouds) {
    DocumentData data;
    LoadBox(data, 400.0, 300.0, 200.0);
    data.m_pSecondCloud = new PointCloud;
    // Far outside the first box, which ends at 400 in x, so a fit to the first cloud alone would
    // miss it.
    data.m_pSecondCloud->AddPoint(new Vector3(2000.0, 0.0, 0.0));
    data.m_bSecondCloud = true;
    ViewState view = Starting();
    view.m_globalRotation = Vector3(30.0, 150.0, 170.0);
    view.m_relTranslation = Vector3(10.0, 0.0, 0.0);
    FitView(view, DrawnSceneBox(view, data), kAspect);
    EXPECT_EQ(view.m_globalRotation.x, 30.0);
    EXPECT_EQ(view.m_relTranslation.x, 10.0);
    ExpectFramed(view, data);
    // The relative translation moves only the first cloud, by 10 in x. A first-cloud point at 1990
    // is therefore drawn where the second cloud's 2000 lies, and the same projection serves both.
    const ScreenPoint second = ProjectFirstCloudPoint(view, Vector3(2000.0 - 10.0, 0.0, 0.0), 400,
                                                      300);  // undo the relative move
    EXPECT_TRUE(second.visible);
}

TEST(ViewFraming, StepsAreTheUnitStepsAtTheStartingPoseAndScaleWithTheFrame) {
    ViewState view = Starting();
    MouseInput right;
    right.rightDown = true;
    ApplyMouseMotion(view, right, -30.0, 20.0);
    EXPECT_EQ(view.m_globalTranslation.x, -30.0 * 0.002);
    // The frame scale is still 1, so one key press moves the first cloud by the same 0.002 that
    // one dragged pixel moves the view.
    ApplyNavigationKey(view, NavigationKey::PageUp);
    EXPECT_EQ(view.m_relTranslation.x, 0.002);

    // A millimetre scan framed: a drag moves the picture as fast on screen
    // as the same drag over the same scan in metres.
    DocumentData metres;
    LoadBox(metres, 0.4, 0.3, 0.2);
    DocumentData millimetres;
    LoadBox(millimetres, 400.0, 300.0, 200.0);
    ViewState small = Starting();
    ViewState large = Starting();
    FitView(small, DrawnSceneBox(small, metres), kAspect);
    FitView(large, DrawnSceneBox(large, millimetres), kAspect);
    // Everything is 1000 times larger, so the fitted scale must be too; drag steps then grow in
    // the same ratio.
    EXPECT_NEAR(large.m_frameScale / small.m_frameScale, 1000.0, 1e-9);
    const Vector3 corner = *metres.m_pCloud->GetPoint(7);
    const Vector3 cornerMm(corner.x * 1000.0, corner.y * 1000.0, corner.z * 1000.0);
    for (ViewState* v : {&small, &large}) {
        ApplyMouseMotion(*v, right, -30.0, 20.0);
        MouseInput left;
        left.leftDown = true;
        ApplyMouseMotion(*v, left, 5.0, 5.0);
    }
    const ScreenPoint a = ProjectFirstCloudPoint(small, corner, 400, 300);
    const ScreenPoint b = ProjectFirstCloudPoint(large, cornerMm, 400, 300);
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
}

TEST(ViewFraming, WheelZoomApproachesTheFramedPointInProportionalSteps) {
    ViewState view = Starting();
    ASSERT_TRUE(ZoomView(view, 1.0));
    // One notch leaves nine tenths of the distance, 2.0 to 1.8, and the frame scale shrinks with
    // it. The notch back divides by 0.9; adding a tenth would give only 1.98.
    EXPECT_DOUBLE_EQ(view.m_globalTranslation.z, -1.8);
    EXPECT_DOUBLE_EQ(view.m_frameScale, 0.9);
    ASSERT_TRUE(ZoomView(view, -1.0));
    EXPECT_DOUBLE_EQ(view.m_globalTranslation.z, -2.0);
    EXPECT_DOUBLE_EQ(view.m_frameScale, 1.0);
    // A point on the line of sight stays in the middle of the picture.
    view.m_globalRotation = Vector3(0.0, 180.0, 180.0);
    ZoomView(view, 3.0);
    const ScreenPoint middle = ProjectFirstCloudPoint(view, Vector3(0.0, 0.0, 0.0), 400, 300);
    EXPECT_DOUBLE_EQ(middle.x, 200.0);
    EXPECT_DOUBLE_EQ(middle.y, 150.0);
    // Not without end.
    EXPECT_FALSE(ZoomView(view, 1e6));
    EXPECT_FALSE(ZoomView(view, -1e6));
}

TEST(ViewFraming, EmptyAndOnePointScenesNeedNoFraming) {
    DocumentData empty;
    ViewState view = Starting();
    EXPECT_TRUE(ViewShowsSceneWhole(view, empty, kAspect));
    FitView(view, DrawnSceneBox(view, empty), kAspect);
    EXPECT_EQ(view.m_globalTranslation.z, -2.0);

    DocumentData one;
    one.m_pCloud = new PointCloud;
    // A single point has a box of no size, yet it counts as shown whole and not as a scene too
    // small to see.
    one.m_pCloud->AddPoint(new Vector3(0.0, 0.0, 0.0));
    EXPECT_TRUE(ViewShowsSceneWhole(view, one, kAspect));
}
