/*
 * Checks undo and redo of view changes, and the copying back of an earlier view.
 * ViewHistory::Record takes the view before and after a change, while Undo and Redo take the view
 * in force and return the one to show instead. The views come from At and mostly differ in their y
 * rotation alone, so one angle tells which state came back.
 */
#include <memory>

#include <gtest/gtest.h>

#include "interaction/ViewHistory.h"
#include "interaction/ViewSnapshot.h"
#include "render/SceneGeometry.h"

namespace {

ViewState At(double rotationY) {
    ViewState view;
    view.ResetTransforms();
    view.m_globalRotation.y = rotationY;
    return view;
}

}  // namespace

TEST(ViewHistory, UndoAndRedoWalkTheStepsBothWays) {
    ViewHistory history;
    EXPECT_FALSE(history.CanUndo());
    history.Record(At(180), At(170));
    history.Record(At(170), At(160));
    ViewState now = history.Undo(At(160));
    EXPECT_EQ(now.m_globalRotation.y, 170.0);
    now = history.Undo(now);
    EXPECT_EQ(now.m_globalRotation.y, 180.0);
    EXPECT_FALSE(history.CanUndo());
    now = history.Redo(now);
    EXPECT_EQ(now.m_globalRotation.y, 170.0);
    // A new step drops the redo.
    history.Record(now, At(100));
    // The step from 170 to 160 was still waiting to be redone; recording from 170 discards it.
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo(At(100)).m_globalRotation.y, 170.0);
}

TEST(ViewHistory, KeyPressesInARowAreOneStepAndSoAreWheelNotches) {
    ViewHistory history;
    history.Record(At(170), At(171), ViewHistory::Step::WheelNotch);
    history.Record(At(171), At(172), ViewHistory::Step::WheelNotch);
    history.Record(At(172), At(180), ViewHistory::Step::KeyPress);
    history.Record(At(180), At(179), ViewHistory::Step::KeyPress);
    history.Record(At(179), At(178), ViewHistory::Step::KeyPress);
    history.Record(At(178), At(177), ViewHistory::Step::KeyPress);
    history.Record(At(177), At(150));  // a drag
    history.Record(At(150), At(149), ViewHistory::Step::KeyPress);
    history.EndKeyRun();
    history.Record(At(149), At(148), ViewHistory::Step::KeyPress);
    ViewState now = At(148);
    // Nine records make five steps: the wheel run from 170 to 172, the key run on to 177, the drag
    // to 150, and two single presses, the last kept apart by EndKeyRun. A run is undone to where
    // it began, so 177 goes straight back to 172.
    for (const double expected : {149.0, 150.0, 177.0, 172.0, 170.0}) {
        ASSERT_TRUE(history.CanUndo());
        now = history.Undo(now);
        EXPECT_EQ(now.m_globalRotation.y, expected);
    }
    EXPECT_FALSE(history.CanUndo());
}

TEST(ViewHistory, AStepThatChangesNothingIsNotRecorded) {
    ViewHistory history;
    history.Record(At(180), At(180));
    EXPECT_FALSE(history.CanUndo());
    // The picked point and what the rebuild derives are no part of a step.
    ViewState marked = At(180);
    marked.m_bPickMarked = true;
    marked.m_rotationCenter = Vector3(1.0, 2.0, 3.0);
    history.Record(At(180), marked);
    EXPECT_FALSE(history.CanUndo());
}

TEST(ViewHistory, KeepsAtMostItsLimitOfSteps) {
    ViewHistory history;
    // One record more than the limit, so the oldest step, from 0 to 1, falls out and the last undo
    // ends at 1.
    for (std::size_t i = 0; i <= ViewHistory::kMaxSteps; ++i) {
        history.Record(At(double(i)), At(double(i + 1)));
    }
    ViewState now = At(0);
    std::size_t undone = 0;
    while (history.CanUndo()) {
        now = history.Undo(now);
        ++undone;
    }
    EXPECT_EQ(undone, ViewHistory::kMaxSteps);
    EXPECT_EQ(now.m_globalRotation.y, 1.0);
}

TEST(ViewSnapshot, AToggleAndTheResetItCausedAreRestoredTogether) {
    ViewState aligned = At(120);
    aligned.m_relTranslation = Vector3(0.5, 0.0, 0.0);
    aligned.m_pointSize = 3;
    ViewState toggled = At(180);
    toggled.m_bLight0 = true;
    toggled.m_textureName = 7;
    const auto compiled = std::make_shared<SceneGeometry>();
    toggled.m_pSceneGeometry = compiled;
    toggled.m_bPickMarked = true;
    // Asked before the restore, which removes the differences this compares.
    EXPECT_TRUE(NeedsRebuild(toggled, aligned));
    RestoreView(toggled, aligned);
    // SameView passes over the texture name, the compiled geometry and the pick mark, which still
    // differ here.
    EXPECT_TRUE(SameView(toggled, aligned));
    EXPECT_FALSE(toggled.m_bLight0);
    EXPECT_EQ(toggled.m_relTranslation.x, 0.5);
    // What belongs to the GL context and the picked point stay.
    EXPECT_EQ(toggled.m_textureName, 7u);
    EXPECT_EQ(toggled.m_pSceneGeometry, compiled);
    EXPECT_TRUE(toggled.m_bPickMarked);
    EXPECT_FALSE(NeedsRebuild(At(1), At(2)));
}
