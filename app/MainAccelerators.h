#pragma once

#include <wx/accel.h>

// The main frame's keys: the fourteen shortcuts of the File and Edit commands
// and of pane switching, and Ctrl+Y for Redo, all by key code.
wxAcceleratorTable CreateMainAccelerators();
