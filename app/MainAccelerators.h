#pragma once

#include <wx/accel.h>

// The main frame's keys: the fourteen shortcuts of the File and Edit commands
// and of pane switching, all by key code.
wxAcceleratorTable CreateMainAccelerators();
