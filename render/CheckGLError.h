#pragma once

// Reads and clears the GL error flag after the call named by label. The result
// is only for a debugger or a test: the viewer carries on whatever it says,
// since a failed state call leaves the frame no worse than OpenGL's default.
// The label is not read; it names the call at the place of the check.
unsigned int CheckGLError(const char* label);
