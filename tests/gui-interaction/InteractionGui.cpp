/*
 * Drives the view's canvas with simulated mouse and keyboard input. Canvas points become screen
 * points before each mouse move, and settling between steps lets the handlers run before the next
 * event is sent.
 */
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

void Drag(wxUIActionSimulator& sim, int button, int modifiers, wxPoint from, wxPoint to) {
    sim.MouseMove(OnScreen(from.x, from.y));
    Settle();
    if (modifiers & wxMOD_CONTROL) {
        sim.KeyDown(WXK_CONTROL);
    }
    if (modifiers & wxMOD_SHIFT) {
        sim.KeyDown(WXK_SHIFT);
    }
    sim.MouseDown(button);
    Settle();
    // The midpoint splits the drag into two moves: from (10, 10) to (30, 50) it passes (20, 30).
    sim.MouseMove(OnScreen((from.x + to.x) / 2, (from.y + to.y) / 2));
    Settle();
    sim.MouseMove(OnScreen(to.x, to.y));
    Settle();
    // The button goes up before the modifier keys, so its release still carries them.
    sim.MouseUp(button);
    if (modifiers & wxMOD_SHIFT) {
        sim.KeyUp(WXK_SHIFT);
    }
    if (modifiers & wxMOD_CONTROL) {
        sim.KeyUp(WXK_CONTROL);
    }
    Settle();
}

void TypeOnView(wxUIActionSimulator& sim, int key, int modifiers) {
    Gui::View().GetCanvas()->SetFocus();
    // The focus change has to be handled before the key is sent, or the key could go elsewhere.
    Settle();
    sim.Char(key, modifiers);
    Settle();
}

}  // namespace InteractionGui
