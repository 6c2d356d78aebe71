#pragma once

#include "render/ViewState.h"

class DocumentData;

// Framing the scene at any scale. The starting pose stands two units from
// the scan, which suits a scan in metres; a scan in millimetres (or one a
// few millimetres wide, in metres) needs the view to stand back (or close
// in) by its own size. The frame scale of the view record says how far, and
// the planes and the steps of the mouse and keys follow it.

// Field of view of the projection, in degrees, from the bottom to the top of
// the picture.
constexpr double kFieldOfViewDegrees = 45.0;
// Each notch of the wheel takes the view this fraction of the way in (the
// remaining distance is 0.9 times what it was), or back out as far.
constexpr double kZoomPerNotch = 0.9;

// An axis-aligned box around points; empty until the first point.
struct SceneBox {
    Vector3 low;
    Vector3 high;
    bool empty = true;

    // Points with a non-finite coordinate are left out: they draw nowhere.
    void Add(const Vector3& p);
    Vector3 Centre() const;
    // Half the diagonal: the radius of a sphere round the box.
    double Radius() const;
};

// The box around every point drawn (the first cloud under the relative
// transform, and the second cloud when it is shown), in the coordinates the
// global transform acts on.
SceneBox DrawnSceneBox(const ViewState& view, const DocumentData& data);

// Whether the view shows the whole scene in a picture of the given aspect
// (width / height): every drawn point in the picture and between the planes,
// and the scene no smaller than a fiftieth of the picture's height, which is
// a few pixels. An empty scene counts as shown.
bool ViewShowsSceneWhole(const ViewState& view, const DocumentData& data, double aspect);

// Frames box: the view keeps its rotations and the relative transform and
// moves so that the box's centre lies on the line of sight, at the distance
// at which the sphere round the box just fits the narrower side of the
// picture; the frame scale becomes that distance over two units. A box of
// one point is put at the starting distance. An empty box changes nothing.
void FitView(ViewState& view, const SceneBox& box, double aspect);

// The pose a rebuild leaves: the starting pose when it shows the whole
// scene, so that such a scan opens exactly as it always has, else the scene
// fitted from the starting pose.
void ChooseStartingFrame(ViewState& view, const DocumentData& data, double aspect);

// How many times the unit steps a pixel of mouse motion or a key press moves
// the scene: the frame scale, exactly 1 at the starting pose.
double StepScale(const ViewState& view);

// Moves the view along the line of sight towards the point it frames (or
// away from it, for negative notches) by kZoomPerNotch per notch, the steps
// and planes scaling with the distance. Refuses (and gives false) a zoom
// that would take the frame scale beyond 1e-9 to 1e12.
bool ZoomView(ViewState& view, double notches);
