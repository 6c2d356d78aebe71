/*
 * Finds the point of the first cloud that a pixel means. For a pixel of the view, each point goes
 * through the global and relative transforms and the perspective projection to pixel coordinates,
 * and the nearest visible one wins. For a pixel of the camera picture, the stored image rows and
 * columns are compared directly and the view plays no part.
 */
#include "interaction/PointPicking.h"

#include <cmath>
#include <limits>

#include "geometry/PointCloud.h"
#include "interaction/ViewFraming.h"
#include "interaction/ViewMatrices.h"

namespace {

ScreenPoint Project(const Matrix4& pose, const ViewState& view, const Vector3& point, int width,
                    int height) {
    ScreenPoint screen;
    if (width <= 0 || height <= 0) {
        // An empty picture gives the default ScreenPoint, whose visible is false; this also avoids
        // dividing by a zero height.
        return screen;
    }
    const Vector3 eye = pose.Apply(point);
    screen.depth = -eye.z;
    // gluPerspective's scale of x and y, then the viewport's.
    const double focal = 1.0 / std::tan(kFieldOfViewDegrees * 0.5 * M_PI / 180.0);
    const double aspect = double(width) / double(height);
    // A depth of zero makes these divisions infinite or NaN, which does no harm because the near
    // plane test below then leaves visible false.
    const double ndcX = focal / aspect * eye.x / screen.depth;
    const double ndcY = focal * eye.y / screen.depth;
    screen.x = (ndcX + 1.0) * 0.5 * width;
    // Picture rows run downwards while eye y runs upwards: at height 100, ndcY 0.5 gives y = 25.
    screen.y = (1.0 - ndcY) * 0.5 * height;
    screen.visible = screen.depth >= 0.01 * view.m_frameScale &&
                     screen.depth <= 100.0 * view.m_frameScale && std::abs(ndcX) <= 1.0 &&
                     std::abs(ndcY) <= 1.0;
    return screen;
}

Matrix4 FirstCloudPose(const ViewState& view) {
    // The relative transform acts on the point first, then the global one.
    return GlobalTransformMatrix(view) * RelativeTransformMatrix(view);
}

}  // namespace

ScreenPoint ProjectFirstCloudPoint(const ViewState& view, const Vector3& point, int width,
                                   int height) {
    return Project(FirstCloudPose(view), view, point, width, height);
}

int PickNearestPoint(const ViewState& view, const PointCloud& cloud, int width, int height, int x,
                     int y, double radius) {
    const Matrix4 pose = FirstCloudPose(view);
    const double centreX = x + 0.5;
    const double centreY = y + 0.5;
    int best = -1;
    double bestDistance = radius * radius;
    // Infinite depth lets a point at exactly radius pixels win the tie test, so the radius itself
    // is included.
    double bestDepth = std::numeric_limits<double>::infinity();
    for (int i = 0; i < cloud.GetCount(); ++i) {
        const ScreenPoint screen = Project(pose, view, *cloud.GetPoint(i), width, height);
        if (!screen.visible) {
            continue;
        }
        const double dx = screen.x - centreX;
        const double dy = screen.y - centreY;
        const double distance = dx * dx + dy * dy;
        if (distance < bestDistance || (distance == bestDistance && screen.depth < bestDepth)) {
            best = i;
            bestDistance = distance;
            bestDepth = screen.depth;
        }
    }
    return best;
}

int NearestCameraPixelPoint(const PointCloud& cloud, double row, double column) {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < cloud.GetCount(); ++i) {
        const ImagePoint* point = cloud.GetImagePoint(i);
        if (point == nullptr) {
            continue;
        }
        const double dr = point->imageRow - row;
        const double dc = point->imageColumn - column;
        const double distance = dr * dr + dc * dc;
        // Strictly less, so the first of several equally near points is kept.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
