#pragma once

#include "interaction/MouseInput.h"
#include "render/ViewState.h"

// Degrees of rotation and scene units of translation per pixel of motion; the
// translation is scaled by the view's frame scale (1 at the starting pose).
constexpr double kDegreesPerPixel = 1.0;
constexpr double kUnitsPerPixel = 0.002;

// Changes the view's transforms for one mouse move of dx, dy pixels, where
// dx and dy are the previous cursor position minus the current one (both are
// negative when the cursor moves right or down).
//
// Ctrl picks the relative transform (the first cloud against the second),
// otherwise the global one. The left button turns (X by dy; Y by dx, or Z by
// -dx with Shift), the right button moves (x by dx; y by dy, or z by -dy with
// Shift); with both down both happen. No button: nothing changes.
void ApplyMouseMotion(ViewState& view, const MouseInput& input, double dx, double dy);
