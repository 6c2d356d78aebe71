/*
 * Keeps undo and redo as two stacks of whole view records, and moves the caller's current view
 * onto one as it takes a record off the other.
 */
#include "interaction/ViewHistory.h"

#include "interaction/ViewSnapshot.h"

void ViewHistory::Record(const ViewState& before, const ViewState& after, Step step) {
    if (SameView(before, after)) {
        return;
    }
    const bool joinsRun = step != Step::Single && step == run && !undoSteps.empty();
    run = step;
    redoSteps.clear();
    // The run's first step already stored the view to return to: key presses taking A to B to C
    // push only A, so one Undo goes back to A.
    if (joinsRun) {
        return;
    }
    if (undoSteps.size() == kMaxSteps) {
        undoSteps.erase(undoSteps.begin());
    }
    undoSteps.push_back(before);
}

ViewState ViewHistory::Undo(const ViewState& current) {
    run = Step::Single;
    if (undoSteps.empty()) {
        return current;
    }
    ViewState previous = undoSteps.back();
    undoSteps.pop_back();
    redoSteps.push_back(current);
    return previous;
}

ViewState ViewHistory::Redo(const ViewState& current) {
    run = Step::Single;
    if (redoSteps.empty()) {
        return current;
    }
    ViewState next = redoSteps.back();
    redoSteps.pop_back();
    undoSteps.push_back(current);
    return next;
}

void ViewHistory::Clear() {
    undoSteps.clear();
    redoSteps.clear();
    run = Step::Single;
}
