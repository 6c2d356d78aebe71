/*
 * Takes one pending error flag from GL per call.
 */
#include "render/CheckGLError.h"

#include <GL/gl.h>

unsigned int CheckGLError(const char* /*label*/) {
    return glGetError();
}
