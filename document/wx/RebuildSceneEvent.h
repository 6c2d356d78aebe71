#pragma once

#include <wx/event.h>

// Queued by the document to each of its views after it has loaded new data.
// Being queued, not sent, the views rebuild only after the command handler
// that loaded the data has returned.
wxDECLARE_EVENT(WM_REBUILD_SCENE, wxCommandEvent);
