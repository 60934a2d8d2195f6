/*
 * Opens and closes a panel through the scene's PopupController and reports progress through two
 * signals and the virtual hooks. Each Show takes a new number, and completions carry it, so one
 * left over from an earlier opening is dropped.
 */
#include "ui_kit/Popup.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "ui_kit/PopupController.h"

using namespace engine;

// Both signals start fired, so waiting on a popup that was never opened does not hang.
Popup::Popup() {
    shown_.Fire();
    closed_.Fire();
}

void Popup::Show() {
    if (!GetNode()) return;
    if (!PopupController::keepInstance) {
        Log::Write("Popup: no PopupController in this scene for " + GetNode()->name);
        return;
    }
    open_ = true;
    shown_.Reset();
    closed_.Reset();
    const int show = ++shows_;
    NodeRef self = GetNode()->Ref();
    PopupController::Action cancel;
    if (cancelable) {
        cancel = [this, self] {
            if (self.Get()) OnCancel();
        };
    }
    PopupController::Action shown = [this, self, show] {
        // The node is checked before any member is read, as it may be destroyed during the
        // animation.
        if (!self.Get() || shows_ != show) return;
        OnShowCompleted();
        shown_.Fire();
    };
    if (dimsBehind) {
        PopupController::ShowPopup(GetNode(), cancel, shown);
    } else {
        PopupController::ShowPopup(nullptr, GetNode(), cancel, shown);
    }
}

void Popup::Close() {
    if (!GetNode() || !open_) return;
    // Cleared at once, so a second Close during the animation returns early.
    open_ = false;
    // Whoever waits for the popup to be shown must not wait for ever.
    if (!shown_.Fired()) shown_.Fire();
    NodeRef self = GetNode()->Ref();
    const int show = shows_;
    PopupController::Action closed = [this, self, show] {
        if (!self.Get() || shows_ != show) return;
        OnCloseCompleted();
        closed_.Fire();
    };
    if (dimsBehind) {
        PopupController::ClosePopup(GetNode(), closed);
    } else {
        PopupController::ClosePopup(nullptr, GetNode(), closed);
    }
}
