#include "tests/gui-interaction/InteractionGui.h"

#include <wx/utils.h>

#include "interaction/wx/TorneskView.h"
#include "render/wx/TorneskCanvas.h"
#include "res/CommandIds.h"
#include "tests/gui/GuiEnvironment.h"

namespace InteractionGui {

void Settle() {
    // A few rounds: the simulator's events reach the toolkit through the X
    // server, and GTK may hold a motion back briefly to merge it.
    for (int round = 0; round < 3; ++round) {
        Gui::Pump();
        wxMilliSleep(10);
    }
    Gui::Pump();
}

wxPoint OnScreen(int x, int y) {
    return Gui::View().GetCanvas()->ClientToScreen(wxPoint(x, y));
}

void OpenScan(const char* first, const char* second) {
    Gui::Open(Gui::Fixture(first));
    if (second) {
        Gui::Prompter().openPaths.push_back(Gui::Fixture(second));
        Gui::Command(ID_FILE_OPEN_SECOND);
    }
    Settle();
}

}  // namespace InteractionGui
