#pragma once

#include <wx/string.h>

class wxView;

// What the frame's alignment pane shows for view: the relative transform in
// short (FormatTransformationStatus) while the view's document holds a second
// cloud to align with, else nothing. view may be null or another kind of view.
wxString DescribeAlignmentStatus(const wxView* view);

// Wide enough for the text of any pose a session is likely to reach.
wxString WidestAlignmentStatus();
