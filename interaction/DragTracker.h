#pragma once

#include "interaction/MouseInput.h"
#include "render/ViewState.h"

// Turns cursor positions into mouse motion. It remembers where the cursor
// was last seen and measures each move from there.
//
// A drag is measured from where it starts, so that its first move does not
// make the scene jump by the distance to wherever the cursor was last seen
// (the window corner before any move, the point where it last left the view,
// or where it was before a dialog opened over the view): the position is
// also taken when a button goes down and when the pointer enters the view,
// and a drag whose press the view never saw starts at its first move.
class DragTracker {
  public:
    // Applies the move from the last position to input's position, then
    // remembers input's position. Call for every move, whatever is down.
    // A move outside the view changes nothing: a drag pauses while the
    // pointer is away and goes on from where it comes back in.
    void Move(const MouseInput& input, ViewState& view);
    // A button went down at (x, y).
    void Press(int x, int y);
    // The pointer came into the view at input's position, with input's
    // buttons held.
    void Enter(const MouseInput& input);

    int GetLastX() const { return lastX; }
    int GetLastY() const { return lastY; }

  private:
    void RecordPosition(int x, int y, bool buttonDown);

    int lastX = 0;
    int lastY = 0;
    // Whether a turning or moving button was down at the last press, enter
    // or move seen: a move with a button down is part of a drag the view saw
    // begin only if so.
    bool buttonWasDown = false;
};
