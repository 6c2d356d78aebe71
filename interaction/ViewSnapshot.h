#pragma once

#include "render/ViewState.h"

// What the user changes about the view, compared and put back as a whole:
// both transforms, the frame scale, the display flags, the colours and the
// point size. Left out are what a rebuild derives from the document (the
// rotation centre, the texture object and the compiled geometry) and the
// picked point, which belongs to the document's data, not to how it is
// looked at.

// Whether a and b look the same in every part the user changes.
bool SameView(const ViewState& a, const ViewState& b);
// Whether going from a to b needs the scene compiled again: a display flag
// or the background differs.
bool NeedsRebuild(const ViewState& a, const ViewState& b);
// Puts the user's part of saved into view; the rest of view stays.
void RestoreView(ViewState& view, const ViewState& saved);
