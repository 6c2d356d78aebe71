#pragma once

#include <string>

#include "alignment/RefineAlignment.h"

// What the viewer tells the user after Refine Alignment changed the
// transform: iterations, RMS and overlap, then a line each when the surfaces
// left directions free or the fit ran out of iterations. Numbers with a '.'
// whatever the locale.
std::string DescribeRefinedAlignment(const AlignmentReport& report);

// The message for a refinement that changed nothing (too few points, too
// little overlap); empty for the others.
std::string DescribeAlignmentFailure(const AlignmentReport& report);
