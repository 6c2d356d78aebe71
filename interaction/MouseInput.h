#pragma once

// One mouse message as the transform arithmetic needs it: which buttons and
// modifier keys are down, and the cursor in client coordinates. The middle
// button is left out on purpose: it moves nothing.
struct MouseInput {
    bool leftDown = false;
    bool rightDown = false;
    bool ctrlDown = false;
    bool shiftDown = false;
    int x = 0;
    int y = 0;
    // Whether the cursor is over the view. While a button is held the
    // toolkit also reports moves from outside it.
    bool insideView = true;
};
