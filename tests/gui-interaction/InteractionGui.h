#pragma once

#include <wx/gdicmn.h>
#include <wx/uiaction.h>

#include "geometry/Vector3.h"

// Helpers of the interaction GUI tests, over the shell's harness.
namespace InteractionGui {

// Lets the X server deliver what the simulator sent and the handlers run.
void Settle();
// A point of the view's canvas (client coordinates) on the screen.
wxPoint OnScreen(int x, int y);
// Opens the scan fixture as the first cloud and, when second is given, a
// second cloud beside it.
void OpenScan(const char* first, const char* second = nullptr);
// Presses button at from (canvas coordinates), drags to to and lets go,
// holding the modifier keys meanwhile. Every step is a separate X event, as
// from a hand.
void Drag(wxUIActionSimulator& sim, int button, int modifiers, wxPoint from, wxPoint to);
// Gives the canvas the keyboard and types key with modifiers.
void TypeOnView(wxUIActionSimulator& sim, int key, int modifiers = 0);

}  // namespace InteractionGui

// Equal components, with the name of the vector in the failure.
#define EXPECT_VECTOR_EQ(actual, ex, ey, ez) \
    do {                                     \
        SCOPED_TRACE(#actual);               \
        EXPECT_DOUBLE_EQ((actual).x, (ex));  \
        EXPECT_DOUBLE_EQ((actual).y, (ey));  \
        EXPECT_DOUBLE_EQ((actual).z, (ez));  \
    } while (false)
