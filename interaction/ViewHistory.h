#pragma once

#include <cstddef>
#include <vector>

#include "render/ViewState.h"

// Edit > Undo and Redo of what the user does to the view. Each step keeps the
// view as it was before the step (a whole view record, see ViewSnapshot.h),
// so that a step that reset the transforms along with its own change (a
// display toggle rebuilds the scene) is undone as one.
//
// What makes one step is the caller's choice: a whole drag, a toggle, a Fit.
// Key presses in a row make one step, and so do wheel notches in a row: a key
// press (notch) recorded right after another one joins its step, until
// something else is recorded, undone or redone, or the run is ended.
class ViewHistory {
  public:
    enum class Step { Single, KeyPress, WheelNotch };

    // Records a step from before to after. Nothing is recorded when the two
    // look the same. A new step drops whatever could be redone.
    void Record(const ViewState& before, const ViewState& after, Step step = Step::Single);
    // The next key press or notch starts a step of its own.
    void EndKeyRun() { run = Step::Single; }

    bool CanUndo() const { return !undoSteps.empty(); }
    bool CanRedo() const { return !redoSteps.empty(); }
    // Gives the view one step back and keeps current to redo. Call only when
    // CanUndo (CanRedo); otherwise current comes back unchanged.
    ViewState Undo(const ViewState& current);
    ViewState Redo(const ViewState& current);

    // Forgets every step: a new scan starts without history.
    void Clear();

    // The oldest steps are dropped beyond this many.
    static constexpr std::size_t kMaxSteps = 1000;

  private:
    std::vector<ViewState> undoSteps;
    std::vector<ViewState> redoSteps;
    // The kind of the last step recorded, while it can be joined.
    Step run = Step::Single;
};
