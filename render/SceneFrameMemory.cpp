#include <GL/gl.h>

#include "geometry/Arena.h"
#include "render/Scene.h"

// llvmpipe keeps the bins of a scene it has drawn, tens of megabytes for a
// frame of a million points, until it begins binning again; a clear begins a
// scene, and the wait lets it finish. What the heap keeps of the freed bins
// goes back with the trim.
void ReleaseFrameMemory() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    ReleaseFreedMemory();
}
