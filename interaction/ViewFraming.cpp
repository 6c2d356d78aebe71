/*
 * Frames the scene by setting the global translation and the frame scale together. The drawn
 * points are visited before the global transform, with the first cloud moved by the relative
 * transform and the second taken as it is. ChooseStartingFrame keeps a view that already shows
 * them well and otherwise hands their box to FitView. FitView puts the box's centre at twice the
 * frame scale in front of the eye, and ZoomView relies on that distance. The clipping planes grow
 * with the same scale.
 */
#include "interaction/ViewFraming.h"

#include <algorithm>
#include <cmath>

#include "document/DocumentData.h"
#include "interaction/ViewMatrices.h"

namespace {

constexpr double kStartingDistance = 2.0;
constexpr double kSmallestShownFraction = 0.02;
// FitView and ZoomView both refuse a scale outside these limits and leave the view as it was.
constexpr double kSmallestFrameScale = 1e-9;
constexpr double kLargestFrameScale = 1e12;

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

double HalfFieldTangent() {
    return std::tan(kFieldOfViewDegrees * 0.5 * M_PI / 180.0);
}

// The frustum of the view's projection, in eye coordinates.
struct Frustum {
    double nearPlane;
    double farPlane;
    double halfHeight;  // per unit of depth
    double halfWidth;

    Frustum(const ViewState& view, double aspect)
        : nearPlane(0.01 * view.m_frameScale),
          farPlane(100.0 * view.m_frameScale),
          halfHeight(HalfFieldTangent()),
          halfWidth(HalfFieldTangent() * aspect) {}

    bool Contains(const Vector3& eye) const {
        const double depth = -eye.z;
        // The sides widen with depth, so the near plane test also rules out points behind the eye.
        return depth >= nearPlane && depth <= farPlane && std::abs(eye.x) <= depth * halfWidth &&
               std::abs(eye.y) <= depth * halfHeight;
    }
};

template <typename Visit>
void ForEachDrawnPoint(const ViewState& view, const DocumentData& data, Visit visit) {
    if (data.m_pCloud != nullptr) {
        const Matrix4 pose = RelativeTransformMatrix(view);
        const PointCloud& cloud = *data.m_pCloud;
        for (int i = 0; i < cloud.GetCount(); ++i) {
            visit(pose.Apply(*cloud.GetPoint(i)));
        }
    }
    if (data.m_bSecondCloud && data.m_pSecondCloud != nullptr) {
        const PointCloud& cloud = *data.m_pSecondCloud;
        for (int i = 0; i < cloud.GetCount(); ++i) {
            visit(*cloud.GetPoint(i));
        }
    }
}

}  // namespace

void SceneBox::Add(const Vector3& p) {
    // One infinite coordinate would leave the box without a usable centre or radius.
    if (!IsFinite(p)) {
        return;
    }
    if (empty) {
        low = high = p;
        empty = false;
        return;
    }
    low = Vector3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high = Vector3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
}

Vector3 SceneBox::Centre() const {
    return Vector3((low.x + high.x) * 0.5, (low.y + high.y) * 0.5, (low.z + high.z) * 0.5);
}

double SceneBox::Radius() const {
    // Half the diagonal, the radius of the sphere around the box: sides 3, 4 and 12 give 6.5.
    return 0.5 * std::hypot(high.x - low.x, high.y - low.y, high.z - low.z);
}

SceneBox DrawnSceneBox(const ViewState& view, const DocumentData& data) {
    SceneBox box;
    ForEachDrawnPoint(view, data, [&box](const Vector3& p) { box.Add(p); });
    return box;
}

bool ViewShowsSceneWhole(const ViewState& view, const DocumentData& data, double aspect) {
    const Frustum frustum(view, aspect);
    const Matrix4 global = GlobalTransformMatrix(view);
    bool inside = true;
    SceneBox box;
    ForEachDrawnPoint(view, data, [&](const Vector3& p) {
        if (IsFinite(p)) {
            inside = inside && frustum.Contains(global.Apply(p));
            box.Add(p);
        }
    });
    // An empty scene counts as shown whole, and a single point has no size to be judged too small.
    if (!inside || box.empty || box.Radius() == 0.0) {
        return inside;
    }
    const double depth = -global.Apply(box.Centre()).z;
    // With a 45-degree field the half height is about 0.414 per unit of depth, so at depth 2 a
    // radius below about 0.0166 is too small to count as shown.
    return box.Radius() >= kSmallestShownFraction * depth * frustum.halfHeight;
}

void FitView(ViewState& view, const SceneBox& box, double aspect) {
    if (box.empty) {
        return;
    }
    // The sphere touches the sides of the narrower field of view.
    const double narrowTangent = HalfFieldTangent() * std::min(1.0, aspect > 0.0 ? aspect : 1.0);
    // A sphere touches the field's sides at radius / sine, not radius / tangent, which would cut
    // off its edge. Radius 1 at aspect 1 gives sine 0.383, distance 2.61 and scale 1.31.
    const double narrowSine = narrowTangent / std::hypot(1.0, narrowTangent);
    const double radius = box.Radius();
    const double distance = radius > 0.0 ? radius / narrowSine : kStartingDistance;
    const double scale = distance / kStartingDistance;
    if (!std::isfinite(scale) || scale < kSmallestFrameScale || scale > kLargestFrameScale) {
        return;
    }
    // Where the box's centre lands under the rotation alone; the translation
    // then carries it onto the line of sight.
    view.m_globalTranslation = Vector3();
    // Needs the translation cleared first, or the old one would be counted in turned.
    const Vector3 turned = GlobalTransformMatrix(view).Apply(box.Centre());
    view.m_globalTranslation = Vector3(-turned.x, -turned.y, -distance - turned.z);
    view.m_frameScale = scale;
}

void ChooseStartingFrame(ViewState& view, const DocumentData& data, double aspect) {
    if (!ViewShowsSceneWhole(view, data, aspect)) {
        FitView(view, DrawnSceneBox(view, data), aspect);
    }
}

double StepScale(const ViewState& view) {
    return view.m_frameScale;
}

bool ZoomView(ViewState& view, double notches) {
    const double factor = std::pow(kZoomPerNotch, notches);
    const double scale = view.m_frameScale * factor;
    if (!std::isfinite(scale) || scale < kSmallestFrameScale || scale > kLargestFrameScale) {
        return false;
    }
    // The framed point lies on the line of sight at the frame's distance;
    // the scene comes towards the eye by the part of it that is zoomed away.
    const double distance = kStartingDistance * view.m_frameScale;
    // At scale 1 and factor 0.5 the framed point moves from z = -2 to z = -1, twice the new scale.
    // The old scale is needed here, so m_frameScale changes afterwards.
    view.m_globalTranslation.z += distance * (1.0 - factor);
    view.m_frameScale = scale;
    return true;
}
