#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/DragTracker.h"
#include "interaction/MouseMotion.h"

namespace {

// A pose with every component distinct and non-zero, so a change to the
// wrong component or the wrong transform shows.
ViewState StartPose() {
    ViewState view;
    view.m_relTranslation = Vector3(0.1, 0.2, 0.3);
    view.m_relRotation = Vector3(4.0, 5.0, 6.0);
    view.m_globalTranslation = Vector3(0.7, 0.8, -2.0);
    view.m_globalRotation = Vector3(10.0, 180.0, 170.0);
    return view;
}

void ExpectVector(const Vector3& actual, const Vector3& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
    EXPECT_DOUBLE_EQ(actual.z, expected.z);
}

Vector3 Plus(const Vector3& a, const Vector3& b) {
    return Vector3(a.x + b.x, a.y + b.y, a.z + b.z);
}

struct MotionCase {
    const char* name;
    bool left;
    bool right;
    bool ctrl;
    bool shift;
    // Changes to the target transform (relative with Ctrl, else global).
    Vector3 rotationChange;
    Vector3 translationChange;
};

}  // namespace

// dx = 3 and dy = -5: the cursor went 3 left and 5 down.
TEST(MouseMotion, EveryButtonAndModifierCombination) {
    const double dx = 3.0;
    const double dy = -5.0;
    const std::vector<MotionCase> cases = {
        {"left", true, false, false, false, {dy, dx, 0}, {}},
        {"left shift", true, false, false, true, {dy, 0, -dx}, {}},
        {"right", false, true, false, false, {}, {0.002 * dx, 0.002 * dy, 0}},
        {"right shift", false, true, false, true, {}, {0.002 * dx, 0, -0.002 * dy}},
        {"ctrl left", true, false, true, false, {dy, dx, 0}, {}},
        {"ctrl left shift", true, false, true, true, {dy, 0, -dx}, {}},
        {"ctrl right", false, true, true, false, {}, {0.002 * dx, 0.002 * dy, 0}},
        {"ctrl right shift", false, true, true, true, {}, {0.002 * dx, 0, -0.002 * dy}},
        {"both", true, true, false, false, {dy, dx, 0}, {0.002 * dx, 0.002 * dy, 0}},
        {"both shift", true, true, false, true, {dy, 0, -dx}, {0.002 * dx, 0, -0.002 * dy}},
        {"ctrl both", true, true, true, false, {dy, dx, 0}, {0.002 * dx, 0.002 * dy, 0}},
        {"ctrl both shift", true, true, true, true, {dy, 0, -dx}, {0.002 * dx, 0, -0.002 * dy}},
        {"none", false, false, false, false, {}, {}},
        {"none ctrl shift", false, false, true, true, {}, {}},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewState before = StartPose();
        ViewState view = before;
        MouseInput input;
        input.leftDown = c.left;
        input.rightDown = c.right;
        input.ctrlDown = c.ctrl;
        input.shiftDown = c.shift;
        ApplyMouseMotion(view, input, dx, dy);

        const Vector3 none;
        const Vector3 relRotation = c.ctrl ? c.rotationChange : none;
        const Vector3 relTranslation = c.ctrl ? c.translationChange : none;
        const Vector3 globalRotation = c.ctrl ? none : c.rotationChange;
        const Vector3 globalTranslation = c.ctrl ? none : c.translationChange;
        ExpectVector(view.m_relRotation, Plus(before.m_relRotation, relRotation), "rel rotation");
        ExpectVector(view.m_relTranslation, Plus(before.m_relTranslation, relTranslation),
                     "rel translation");
        ExpectVector(view.m_globalRotation, Plus(before.m_globalRotation, globalRotation),
                     "global rotation");
        ExpectVector(view.m_globalTranslation, Plus(before.m_globalTranslation, globalTranslation),
                     "global translation");
    }
}

TEST(DragTracker, MeasuresEachMoveAsLastMinusCurrent) {
    ViewState view = StartPose();
    DragTracker tracker;
    tracker.Press(100, 100);
    MouseInput input;
    input.leftDown = true;
    input.x = 110;  // 10 right, 4 down
    input.y = 104;
    tracker.Move(input, view);
    ExpectVector(view.m_globalRotation, Vector3(10.0 - 4.0, 180.0 - 10.0, 170.0), "first move");

    input.x = 105;  // then 5 back left: measured from 110, not from 100
    tracker.Move(input, view);
    ExpectVector(view.m_globalRotation, Vector3(6.0, 175.0, 170.0), "second move");
}

// A hover keeps the position current; a drag whose press the view never saw
// (it went down over a dialog or menu) starts at its first move.
TEST(DragTracker, HoverFollowsThePointerAndAnUnseenPressStartsAtTheFirstMove) {
    ViewState view = StartPose();
    const ViewState before = view;
    DragTracker tracker;
    MouseInput hover;
    hover.x = 300;
    hover.y = 200;
    tracker.Move(hover, view);
    ExpectVector(view.m_globalRotation, before.m_globalRotation, "hover changes nothing");
    EXPECT_EQ(tracker.GetLastX(), 300);
    EXPECT_EQ(tracker.GetLastY(), 200);

    MouseInput drag = hover;
    drag.leftDown = true;
    drag.x = 20;
    drag.y = 10;
    tracker.Move(drag, view);
    ExpectVector(view.m_globalRotation, before.m_globalRotation, "first move of the drag");
    drag.x = 21;
    tracker.Move(drag, view);
    ExpectVector(view.m_globalRotation, Vector3(10.0, 179.0, 170.0), "second move");
}

// Without a recorded press, a drag starting at (400, 300) would be measured
// from (0, 0) and turn the scene by hundreds of degrees at once.
TEST(DragTracker, PressAndEnterRestartTheMeasurement) {
    ViewState view = StartPose();
    DragTracker tracker;
    MouseInput input;
    input.leftDown = true;

    tracker.Press(400, 300);
    input.x = 402;
    input.y = 300;
    tracker.Move(input, view);
    ExpectVector(view.m_globalRotation, Vector3(10.0, 178.0, 170.0), "after the press");

    input.x = 0;  // the pointer leaves and comes back elsewhere, button held
    input.y = 50;
    tracker.Enter(input);
    input.y = 51;
    tracker.Move(input, view);
    ExpectVector(view.m_globalRotation, Vector3(9.0, 178.0, 170.0), "after entering");
}

// Moves from outside the view (sent while a button is held) still move the
// last position, so that a return without an enter message is measured from
// near where the pointer came back, but they turn nothing.
TEST(DragTracker, MovesOutsideTheViewOnlyFollowThePointer) {
    ViewState view = StartPose();
    DragTracker tracker;
    tracker.Press(400, 300);
    MouseInput input;
    input.leftDown = true;
    input.insideView = false;
    input.x = 900;
    input.y = -40;
    tracker.Move(input, view);
    ExpectVector(view.m_globalRotation, StartPose().m_globalRotation, "outside");
    EXPECT_EQ(tracker.GetLastX(), 900);
    EXPECT_EQ(tracker.GetLastY(), -40);

    input.insideView = true;
    input.x = 899;
    input.y = -39;
    tracker.Move(input, view);
    ExpectVector(view.m_globalRotation, Vector3(9.0, 181.0, 170.0), "back inside");
}

TEST(DragTracker, AnglesAccumulateBeyondOneTurn) {
    ViewState view;
    view.ResetTransforms();
    DragTracker tracker;
    tracker.Press(500, 10);
    MouseInput input;
    input.leftDown = true;
    input.ctrlDown = true;
    input.y = 10;
    for (int x = 499; x >= 140; --x) {  // 360 pixels to the left, one at a time
        input.x = x;
        tracker.Move(input, view);
    }
    EXPECT_DOUBLE_EQ(view.m_relRotation.y, 360.0);
    EXPECT_DOUBLE_EQ(view.m_globalRotation.y, 180.0);
}

TEST(DragTracker, ExtremeCoordinatesDoNotOverflow) {
    ViewState view;
    DragTracker tracker;
    tracker.Press(2147483647, -2147483647 - 1);
    MouseInput input;
    input.rightDown = true;
    input.x = -2147483647 - 1;
    input.y = 2147483647;
    tracker.Move(input, view);
    EXPECT_DOUBLE_EQ(view.m_globalTranslation.x, 4294967295.0 * 0.002);
    EXPECT_DOUBLE_EQ(view.m_globalTranslation.y, -4294967295.0 * 0.002);
}
