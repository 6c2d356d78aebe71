#pragma once

#include "interaction/MouseInput.h"
#include "render/ViewState.h"

// Turns cursor positions into mouse motion. It remembers where the cursor
// was last seen and measures each move from there.
//
// The position is taken not only at every move but also when a button goes
// down and when the pointer enters the view, so that a drag is measured from
// where it starts: otherwise its first move would make the scene jump by the
// distance to wherever the cursor was last seen (the window corner before any
// move, or the point where it last left the view).
class DragTracker {
  public:
    // Applies the move from the last position to input's position, then
    // remembers input's position. Call for every move, whatever is down.
    // A move outside the view changes nothing: a drag pauses while the
    // pointer is away and goes on from where it comes back in.
    void Move(const MouseInput& input, ViewState& view);
    // Remembers a position without changing any transform: a button press
    // or the pointer entering the view.
    void RecordPosition(int x, int y);

    int GetLastX() const { return lastX; }
    int GetLastY() const { return lastY; }

  private:
    int lastX = 0;
    int lastY = 0;
};
