#pragma once

#include "render/ViewState.h"

// The keys that step the relative transform. Every other key leaves the view
// alone.
enum class NavigationKey {
    PageUp,      // translation x + 0.002
    PageDown,    // translation x - 0.002
    End,         // rotation Z - 1
    Home,        // rotation Z + 1
    LeftArrow,   // rotation X - 1
    UpArrow,     // rotation Y + 1
    RightArrow,  // rotation X + 1
    DownArrow,   // rotation Y - 1
};

// Degrees and scene units per key press (the units times the view's frame
// scale, 1 at the starting pose); a repeated key steps once per message,
// whatever repeat count the message carries.
constexpr double kDegreesPerKey = 1.0;
constexpr double kUnitsPerKey = 0.002;

// One step of the relative transform. The global transform never moves from
// the keyboard, and modifiers make no difference.
void ApplyNavigationKey(ViewState& view, NavigationKey key);
