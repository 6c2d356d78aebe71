/*
 * Measures each mouse move from one remembered cursor position. Press and Enter only record that
 * position, while Move first applies the distance from it to the view and then records the new
 * one.
 */
#include "interaction/DragTracker.h"

#include "interaction/MouseMotion.h"

namespace {

bool AnyButtonDown(const MouseInput& input) {
    return input.leftDown || input.rightDown;
}

}  // namespace

void DragTracker::Move(const MouseInput& input, ViewState& view) {
    if (input.insideView && buttonWasDown) {
        // In double, so that no pair of int coordinates can overflow.
        const double dx = static_cast<double>(lastX) - static_cast<double>(input.x);
        const double dy = static_cast<double>(lastY) - static_cast<double>(input.y);
        ApplyMouseMotion(view, input, dx, dy);
    }
    // Recorded outside the view too, so the next distance covers only the latest move.
    RecordPosition(input.x, input.y, AnyButtonDown(input));
}

void DragTracker::Press(int x, int y) {
    RecordPosition(x, y, true);
}

void DragTracker::Enter(const MouseInput& input) {
    RecordPosition(input.x, input.y, AnyButtonDown(input));
}

void DragTracker::RecordPosition(int x, int y, bool buttonDown) {
    lastX = x;
    lastY = y;
    buttonWasDown = buttonDown;
}
