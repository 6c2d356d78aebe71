/*
 * Defines the event type that the header only declares.
 */
#include "document/wx/RebuildSceneEvent.h"

wxDEFINE_EVENT(WM_REBUILD_SCENE, wxCommandEvent);
