#include "app/TorneskApp.h"

wxIMPLEMENT_APP(CTorneskApp);
