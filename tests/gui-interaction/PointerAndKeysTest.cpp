// Dragging and the navigation keys through the X server, into the real view.

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <vector>

#include "interaction/wx/TorneskView.h"
#include "render/wx/TorneskCanvas.h"
#include "tests/gui-interaction/InteractionGui.h"
#include "tests/gui/GuiEnvironment.h"

using InteractionGui::OnScreen;
using InteractionGui::Settle;

namespace {

class PointerAndKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Gui::Reset();
        Settle();
        ASSERT_DOUBLE_EQ(Gui::View().m_globalRotation.y, 180.0);
    }

    void Drag(int button, int modifiers, wxPoint from, wxPoint to) {
        InteractionGui::Drag(sim, button, modifiers, from, to);
    }

    wxUIActionSimulator sim;
};

struct DragCase {
    const char* name;
    int button;
    int modifiers;
    // Expected after dragging from (100, 100) to (130, 80): dx = -30, dy = 20.
    Vector3 globalTranslation;
    Vector3 globalRotation;
    Vector3 relTranslation;
    Vector3 relRotation;
};

}  // namespace

TEST_F(PointerAndKeysTest, DraggingTurnsAndMovesTheChosenTransform) {
    const std::vector<DragCase> cases = {
        {"left", wxMOUSE_BTN_LEFT, 0, {0, 0, -2}, {20, 150, 180}, {}, {}},
        {"left shift", wxMOUSE_BTN_LEFT, wxMOD_SHIFT, {0, 0, -2}, {20, 180, 210}, {}, {}},
        {"right", wxMOUSE_BTN_RIGHT, 0, {-0.06, 0.04, -2}, {0, 180, 180}, {}, {}},
        {"ctrl left", wxMOUSE_BTN_LEFT, wxMOD_CONTROL, {0, 0, -2}, {0, 180, 180}, {}, {20, -30, 0}},
        {"ctrl shift right",
         wxMOUSE_BTN_RIGHT,
         wxMOD_CONTROL | wxMOD_SHIFT,
         {0, 0, -2},
         {0, 180, 180},
         {-0.06, 0, -0.04},
         {}},
        {"middle", wxMOUSE_BTN_MIDDLE, 0, {0, 0, -2}, {0, 180, 180}, {}, {}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        Gui::View().ResetTransforms();
        Drag(c.button, c.modifiers, wxPoint(100, 100), wxPoint(130, 80));
        const CTorneskView& view = Gui::View();
        EXPECT_VECTOR_EQ(view.m_globalTranslation, c.globalTranslation.x, c.globalTranslation.y,
                         c.globalTranslation.z);
        EXPECT_VECTOR_EQ(view.m_globalRotation, c.globalRotation.x, c.globalRotation.y,
                         c.globalRotation.z);
        EXPECT_VECTOR_EQ(view.m_relTranslation, c.relTranslation.x, c.relTranslation.y,
                         c.relTranslation.z);
        EXPECT_VECTOR_EQ(view.m_relRotation, c.relRotation.x, c.relRotation.y, c.relRotation.z);
    }
}

// The cursor's last known place is far from where the next drag begins: the
// first motion of the drag must be measured from the press (or from where
// the pointer came in), not from that place. Sent straight to the canvas, so
// that no motion event can come in between as it would through X.
TEST_F(PointerAndKeysTest, ADragStartsWhereItsButtonWentDown) {
    struct Start {
        const char* name;
        wxEventType type;
    };
    const std::vector<Start> starts = {
        {"left press", wxEVT_LEFT_DOWN},
        {"right press", wxEVT_RIGHT_DOWN},
        {"middle press", wxEVT_MIDDLE_DOWN},
        {"pointer enters", wxEVT_ENTER_WINDOW},
    };
    CTorneskCanvas* canvas = Gui::View().GetCanvas();
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        // Last seen far away, at the corner.
        wxMouseEvent hover(wxEVT_MOTION);
        hover.SetPosition(wxPoint(0, 0));
        canvas->GetEventHandler()->ProcessEvent(hover);
        Gui::View().ResetTransforms();

        wxMouseEvent start(s.type);
        start.SetPosition(wxPoint(200, 150));
        start.SetLeftDown(true);  // the drag's button, held as it comes in
        canvas->GetEventHandler()->ProcessEvent(start);
        wxMouseEvent drag(wxEVT_MOTION);
        drag.SetPosition(wxPoint(203, 151));
        drag.SetLeftDown(true);
        canvas->GetEventHandler()->ProcessEvent(drag);

        EXPECT_VECTOR_EQ(Gui::View().m_globalRotation, -1.0, 177.0, 180.0);
    }
}

// The toolkit keeps sending moves to the view while a button is held, also
// from outside it, and tells it when the pointer comes back in. A drag that
// strays over the toolbar must pause there: counting the way out but not the
// way back would leave the scene turned by the whole excursion.
TEST_F(PointerAndKeysTest, ADragPausesWhileThePointerIsOutsideTheView) {
    sim.MouseMove(OnScreen(100, 100));
    Settle();
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    Settle();
    const std::vector<wxPoint> path = {{110, 100}, {100, -40}, {300, -50}, {120, 110}};
    for (const wxPoint& p : path) {
        sim.MouseMove(OnScreen(p.x, p.y));
        Settle();
    }
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    Settle();
    // Only the 10 pixels to the right inside the view, before it left.
    EXPECT_VECTOR_EQ(Gui::View().m_globalRotation, 0.0, 170.0, 180.0);
}

// A button pressed where the view could not see it (the second click of a
// double click that closed a file dialog over the view, say) and then
// dragged over the view: the drag starts at its first move there, not from
// wherever the pointer was last seen before the dialog opened.
TEST_F(PointerAndKeysTest, ADragWhosePressTheViewMissedStartsAtItsFirstMove) {
    CTorneskCanvas* canvas = Gui::View().GetCanvas();
    wxMouseEvent hover(wxEVT_MOTION);
    hover.SetPosition(wxPoint(300, 250));
    canvas->GetEventHandler()->ProcessEvent(hover);

    const std::vector<wxPoint> drag = {{50, 20}, {52, 21}};
    for (const wxPoint& p : drag) {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(p);
        move.SetLeftDown(true);
        canvas->GetEventHandler()->ProcessEvent(move);
    }
    EXPECT_VECTOR_EQ(Gui::View().m_globalRotation, -1.0, 178.0, 180.0);
}

TEST_F(PointerAndKeysTest, NavigationKeysStepOnlyTheRelativeTransform) {
    struct KeyCase {
        const char* name;
        int key;
        int modifiers;
        Vector3 translation;
        Vector3 rotation;
    };
    const std::vector<KeyCase> cases = {
        {"Page Up", WXK_PAGEUP, 0, {0.002, 0, 0}, {}},
        {"Page Down", WXK_PAGEDOWN, 0, {-0.002, 0, 0}, {}},
        {"End", WXK_END, 0, {}, {0, 0, -1}},
        {"Home", WXK_HOME, 0, {}, {0, 0, 1}},
        {"Left", WXK_LEFT, 0, {}, {-1, 0, 0}},
        {"Up", WXK_UP, 0, {}, {0, 1, 0}},
        {"Right", WXK_RIGHT, 0, {}, {1, 0, 0}},
        {"Down", WXK_DOWN, 0, {}, {0, -1, 0}},
        {"Ctrl+Left is Left", WXK_LEFT, wxMOD_CONTROL, {}, {-1, 0, 0}},
        {"Shift+Up is Up", WXK_UP, wxMOD_SHIFT, {}, {0, 1, 0}},
        {"another key", 'Q', 0, {}, {}},
        // The keypad's keys with NumLock off are the same keys.
        {"keypad Page Up", WXK_NUMPAD_PAGEUP, 0, {0.002, 0, 0}, {}},
        {"keypad Page Down", WXK_NUMPAD_PAGEDOWN, 0, {-0.002, 0, 0}, {}},
        {"keypad End", WXK_NUMPAD_END, 0, {}, {0, 0, -1}},
        {"keypad Home", WXK_NUMPAD_HOME, 0, {}, {0, 0, 1}},
        {"keypad Left", WXK_NUMPAD_LEFT, 0, {}, {-1, 0, 0}},
        {"keypad Up", WXK_NUMPAD_UP, 0, {}, {0, 1, 0}},
        {"keypad Right", WXK_NUMPAD_RIGHT, 0, {}, {1, 0, 0}},
        {"keypad Down", WXK_NUMPAD_DOWN, 0, {}, {0, -1, 0}},
    };
    wxUIActionSimulator keys;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Gui::View().ResetTransforms();
        InteractionGui::TypeOnView(keys, c.key, c.modifiers);
        const CTorneskView& view = Gui::View();
        EXPECT_VECTOR_EQ(view.m_relTranslation, c.translation.x, c.translation.y, c.translation.z);
        EXPECT_VECTOR_EQ(view.m_relRotation, c.rotation.x, c.rotation.y, c.rotation.z);
        EXPECT_VECTOR_EQ(view.m_globalTranslation, 0.0, 0.0, -2.0);
        EXPECT_VECTOR_EQ(view.m_globalRotation, 0.0, 180.0, 180.0);
    }
}
