/*
 * Drives a panel's opening and closing through the scene's PopupController and lets routines wait
 * for either to finish. Flags and counters live in a shared State that callbacks and waits hold by
 * shared_ptr, so it outlives the component. OnDestroy sets gone, which ends both kinds of wait,
 * and callbacks check a NodeRef before touching this.
 */
#include "menus/Popup.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "menus/PopupController.h"

using namespace engine;

void Popup::Show() {
    if (!GetNode()) return;
    if (!PopupController::keepInstance) {
        Log::Write("Popup: no PopupController in this scene for " + GetNode()->name);
        return;
    }
    std::shared_ptr<State> state = state_;
    state->open = true;
    state->shown = false;
    const int show = ++state->shows;
    NodeRef self = GetNode()->Ref();
    PopupController::Action cancel;
    if (cancelable) {
        cancel = [this, self] {
            if (self.Get()) OnCancel();
        };
    }
    PopupController::ShowPopup(GetNode(), cancel, [this, self, state, show] {
        // A completion left over from an earlier Show is dropped: after two Shows the counter is
        // 2, so the callback holding 1 does nothing.
        if (!self.Get() || state->shows != show) return;
        state->shown = true;
        OnShowCompleted();
    });
}

void Popup::Close() {
    if (!GetNode() || !state_->open) return;
    std::shared_ptr<State> state = state_;
    state->open = false;
    NodeRef self = GetNode()->Ref();
    PopupController::ClosePopup(GetNode(), [this, self, state] {
        ++state->closes;
        if (self.Get()) OnCloseCompleted();
    });
}

Routine Popup::Shown() {
    std::shared_ptr<State> state = state_;
    if (!state->open || state->shown) co_return;
    const int show = state->shows;
    auto done = [state, show] { return state->gone || state->shown || !state->open || state->shows != show; };
    co_await WaitUntil(done);
}

Routine Popup::Closed() {
    std::shared_ptr<State> state = state_;
    if (!state->open) co_return;
    // Counting closes instead of testing open lets the wait end even if the panel reopens at once:
    // with 3 closes so far, it ends at 4.
    const int target = state->closes + 1;
    auto done = [state, target] { return state->gone || state->closes >= target; };
    co_await WaitUntil(done);
}

void Popup::OnDestroy() { state_->gone = true; }
