/*
 * Keeps a layer's toasts in a list, oldest first, and arranges them in a column. Show either
 * renews a bubble with the same text or adds a new one, dismisses the oldest beyond the limit and
 * calls Layout to place the rest. Toasts destroy themselves, so the list holds node references and
 * Live drops the dead ones before anything uses them.
 */
#include "ui_kit/ToastStack.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "ui_kit/ToastDialog.h"

using namespace engine;

std::vector<ToastDialog*> ToastStack::Live() {
    std::vector<ToastDialog*> out;
    std::erase_if(toasts_, [](const NodeRef& ref) { return !ref.Get() || ref.Get()->IsDestroyed(); });
    for (const NodeRef& ref : toasts_) {
        if (auto* toast = ref.Get()->GetComponent<ToastDialog>()) out.push_back(toast);
    }
    return out;
}

ToastDialog* ToastStack::Show(const Template& toastTemplate, Node* layer, const std::string& message,
                              float delay) {
    if (!layer || !toastTemplate) return nullptr;
    for (ToastDialog* live : Live()) {
        // A fading toast does not count as a match, since Renew would do nothing on it. A renewed
        // toast keeps its place, so no new layout is needed.
        if (live->IsShowing() && live->Message() == message) {
            live->Renew(delay);
            return live;
        }
    }
    Node* node = Instantiate(toastTemplate, layer);
    if (!node) return nullptr;
    auto* toast = node->GetComponent<ToastDialog>();
    if (!toast) {
        node->Destroy();
        return nullptr;
    }
    // Taken once from the first toast, before Layout moves anything; later toasts are all stacked
    // from this same height.
    if (auto* rect = node->GetComponent<RectTransform>(); rect && !haveBase_) {
        baseY_ = rect->anchoredPosition.y;
        haveBase_ = true;
    }
    toasts_.push_back(node->Ref());
    toast->ShowToast(message, delay);
    // What the player was told, on one line of the log: scripts and the page's tests read it.
    std::string line = message;
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    Log::Write("Toast: " + line);
    std::vector<ToastDialog*> live = Live();
    size_t showing = static_cast<size_t>(
        std::count_if(live.begin(), live.end(), [](ToastDialog* t) { return t->IsShowing(); }));
    // Fading toasts take no part in the limit. With four showing, the first one in the list is
    // dismissed and three remain. The count is lowered by hand, so the loop does not depend on
    // when Dismiss clears showing_.
    for (ToastDialog* old : live) {
        if (showing <= MAX_VISIBLE) break;
        if (old->IsShowing()) {
            old->Dismiss();
            --showing;
        }
    }
    Layout();
    return toast;
}

void ToastStack::Layout() {
    std::vector<ToastDialog*> live = Live();
    float y = baseY_;
    float below = 0;
    // Newest first: each older bubble sits on top of the ones after it.
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        ToastDialog* toast = *it;
        auto* rect = toast->GetNode()->GetComponent<RectTransform>();
        if (!rect) continue;
        const float h = toast->Height();
        // The step runs from centre to centre: a bubble 100 high above one 80 high moves up by 40
        // + 16 + 50 = 106. Fading bubbles keep their room until they are destroyed.
        if (it != live.rbegin()) y += below / 2 + GAP + h / 2;
        below = h;
        if (it == live.rbegin()) {
            // The newest has only just been made, so it is put in place at once; the older ones
            // slide up from where they were.
            rect->anchoredPosition.y = y;
        } else {
            UiTweens::AnchoredMoveY(rect, y, SLIDE_SECONDS);
        }
    }
}
