#pragma once

#include <string>

#include "render/ViewState.h"

// The text of the transformation report: the relative transform's
// translation x, y, z and rotation x, y, z (degrees, as accumulated, never
// reduced to one turn), six decimals each, seven lines of which the fourth is
// empty. The odd spaces (after Tx and Rx, six before Rx) are part of the
// text users compare against. Written with a '.' whatever the locale.
std::string FormatTransformationReport(const ViewState& view);

// A one-line form of the same six values for a status-bar pane, e.g.
// "T 0.002 0.000 0.000  R 1.0 -3.0 0.0": translation to three decimals (the
// step of one pixel or key), rotation to one.
std::string FormatTransformationStatus(const ViewState& view);
