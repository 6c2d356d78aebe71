/*
 * Checks how a cloud point is projected to a screen pixel, how a click finds a point again, and
 * how a point is put into words. The clouds are small and built by hand, so an expected index is
 * the place of the point's AddPoint call, counted from 0, and -1 means nothing was found. Picking
 * works either on the projected view or on the camera pixels stored in image points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/PointCloud.h"
#include "interaction/PickedPointText.h"
#include "interaction/PointPicking.h"

namespace {

ViewState Starting() {
    ViewState view;
    view.ResetTransforms();
    return view;
}

}  // namespace

// At the starting pose a point (x, y, z) is seen at eye (x, -y, -z - 2).
TEST(PointPicking, PicksTheNearestDrawnPointWithinTheRadius) {
    PointCloud cloud;
    cloud.AddPoint(new Vector3(0.0, 0.0, 0.0));   // the middle of the picture
    cloud.AddPoint(new Vector3(0.01, 0.0, 0.0));  // a little to the right
    cloud.AddPoint(new Vector3(0.0, 0.0, -1.0));  // in front of point 0, same pixel
    cloud.AddPoint(new Vector3(0.0, 0.0, -2.5));  // behind the eye
    const ViewState view = Starting();
    const ScreenPoint middle = ProjectFirstCloudPoint(view, *cloud.GetPoint(0), 400, 300);
    EXPECT_DOUBLE_EQ(middle.x, 200.0);
    EXPECT_DOUBLE_EQ(middle.y, 150.0);
    // Point 3 comes out at eye z = 2.5 - 2 = 0.5, and the eye looks along negative z, so it is not
    // visible.
    EXPECT_FALSE(ProjectFirstCloudPoint(view, *cloud.GetPoint(3), 400, 300).visible);
    const ScreenPoint right = ProjectFirstCloudPoint(view, *cloud.GetPoint(1), 400, 300);
    EXPECT_GT(right.x, 201.0);
    EXPECT_LT(right.x, 205.0);
    // The pixel whose centre is 0.5 from the middle: points 0 and 2 tie, the
    // nearer to the eye wins.
    EXPECT_EQ(PickNearestPoint(view, cloud, 400, 300, 200, 150), 2);
    // The pixel's centre is at most about 0.71 from the projected point, inside the radius of 0.9,
    // while the middle is at least 1.5 away and can't win.
    EXPECT_EQ(PickNearestPoint(view, cloud, 400, 300, int(right.x), 150, 0.9), 1);
    EXPECT_EQ(PickNearestPoint(view, cloud, 400, 300, 300, 150), -1);
    EXPECT_EQ(PickNearestPoint(view, cloud, 0, 0, 0, 0), -1);
}

TEST(PointPicking, FollowsTheRelativeTransform) {
    PointCloud cloud;
    cloud.AddPoint(new Vector3(0.0, 0.0, 0.0));
    ViewState view = Starting();
    view.m_relTranslation = Vector3(0.1, 0.0, 0.0);
    const ScreenPoint moved = ProjectFirstCloudPoint(view, *cloud.GetPoint(0), 400, 300);
    EXPECT_GT(moved.x, 215.0);
    // The point now lies more than 14 pixels from the click, so this holds only while the default
    // radius is smaller than that distance.
    EXPECT_EQ(PickNearestPoint(view, cloud, 400, 300, 200, 150), -1);
    EXPECT_EQ(PickNearestPoint(view, cloud, 400, 300, int(moved.x), int(moved.y)), 0);
}

TEST(PointPicking, TheCameraPixelNearestAClickOnThePicture) {
    PointCloud cloud;
    cloud.AddPoint(new Vector3(0.0, 0.0, 0.0));  // no camera pixel
    cloud.AddPoint(new ImagePoint(0, 0, 0, 1, 1, 1, 10.0, 20.0));
    cloud.AddPoint(new ImagePoint(0, 0, 0, 1, 1, 1, 100.0, 200.0));
    cloud.AddPoint(new ImagePoint(0, 0, 0, 1, 1, 1, 10.0, 20.0));  // same pixel, later
    // Points 1 and 3 share a pixel and the lower index wins. Point 0 has no camera pixel and is
    // passed over, but it still counts in the index.
    EXPECT_EQ(NearestCameraPixelPoint(cloud, 0.0, 0.0), 1);
    EXPECT_EQ(NearestCameraPixelPoint(cloud, 90.0, 190.0), 2);
    PointCloud plain;
    plain.AddPoint(new Vector3(0.0, 0.0, 0.0));
    EXPECT_EQ(NearestCameraPixelPoint(plain, 0.0, 0.0), -1);
}

TEST(PickedPointText, SaysIndexFileCoordinatesColourAndCameraPixel) {
    PointCloud cloud;
    cloud.AddPoint(new Vector3(0.5, -0.25, 1.0000004));
    cloud.AddPoint(new ColorPoint(0.0, 0.0, 0.0, 51.0 / 255.0), true);
    cloud.AddPoint(new ColorPoint(0.0, 0.0, 0.0, 10.0 / 255.0, 20.0 / 255.0, 1.0));
    cloud.AddPoint(new ImagePoint(0.0, -0.0000001, 0.0, 0.0, 0.0, 0.0, 480.0, 12.0));
    // The centroid is added back to the stored coordinates, so z is 1.0000004 - 3000, which rounds
    // to -2999.
    const Vector3 centroid(1000.0, 2000.0, -3000.0);
    EXPECT_EQ(DescribePickedPoint(cloud, 0, centroid), "Point 0: x 1000.5 y 1999.75 z -2999");
    EXPECT_EQ(DescribePickedPoint(cloud, 1, Vector3()), "Point 1: x 0 y 0 z 0  grey 51");
    EXPECT_EQ(DescribePickedPoint(cloud, 2, Vector3()), "Point 2: x 0 y 0 z 0  colour 10 20 255");
    EXPECT_EQ(DescribePickedPoint(cloud, 3, Vector3()),
              "Point 3: x 0 y 0 z 0  colour 0 0 0  camera row 480 column 12");
    // With four points, index 4 is one past the end; it gives an empty text, as a negative index
    // does.
    EXPECT_EQ(DescribePickedPoint(cloud, 4, Vector3()), "");
    EXPECT_EQ(DescribePickedPoint(cloud, -1, Vector3()), "");
}
