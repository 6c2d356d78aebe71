#include "interaction/DragTracker.h"

#include "interaction/MouseMotion.h"

void DragTracker::Move(const MouseInput& input, ViewState& view) {
    // In double, so that no pair of int coordinates can overflow.
    const double dx = static_cast<double>(lastX) - static_cast<double>(input.x);
    const double dy = static_cast<double>(lastY) - static_cast<double>(input.y);
    if (input.insideView) {
        ApplyMouseMotion(view, input, dx, dy);
    }
    RecordPosition(input.x, input.y);
}

void DragTracker::RecordPosition(int x, int y) {
    lastX = x;
    lastY = y;
}
