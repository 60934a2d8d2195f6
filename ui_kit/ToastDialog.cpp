/*
 * Runs one toast from pop-in to removal. ShowToast sizes the bubble to the text and scales it up;
 * when that tween ends it starts AsyncDestroyToast, which waits, fades the bubble and destroys the
 * whole toast node. Renew and Dismiss cut in by stopping both the routine and the tweens, then
 * starting the ending again with a new delay. showing_ tells the two phases apart: once the fade
 * begins, both of them do nothing.
 */
#include "ui_kit/ToastDialog.h"

#include <algorithm>

#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace {
// Wide enough for the longest message of the game on one line, so a line break is the
// message's own; anything longer wraps inside the screen instead of running off it.
constexpr float MAX_TEXT_WIDTH = 940;
}  // namespace

void ToastDialog::ShowToast(const std::string& message, float delay) {
    if (!panelContent || !lbMessage) return;
    message_ = message;
    Vector2 size = lbMessage->PreferredSize(message);
    if (size.x > MAX_TEXT_WIDTH) {
        lbMessage->wrap = true;
        // Wrapping and the fixed width are set before the second measurement, so that it can
        // return the height of the wrapped text. A message 1200 wide ends up 940 wide, in a bubble
        // of 972.
        lbMessage->GetNode()->GetComponent<RectTransform>()->SetSize({MAX_TEXT_WIDTH, size.y});
        size = {MAX_TEXT_WIDTH, lbMessage->PreferredSize(message).y};
    }
    lbMessage->GetNode()->GetComponent<RectTransform>()->SetSize(size);
    lbMessage->text = message;
    const Vector2 bubbleSize{size.x + PADDING, size.y + PADDING};
    if (auto* bubble = panelContent->GetComponent<RectTransform>()) bubble->SetSize(bubbleSize);
    SetAlpha(1);
    showing_ = true;
    panelContent->localScale = {0, 0};
    // Old tweens go before the new one is made, as KillAll on the same node would take the pop-in
    // with it.
    Tween::KillAll(panelContent);
    // The delay counts from the end of the pop-in: a delay of 2 keeps the toast up for about 0.1 +
    // 2 + 0.1 seconds, fade included.
    Tween::Scale(panelContent, {1, 1}, POP_IN_SECONDS).OnComplete([this, delay] {
        destroyRoutine_ = StartRoutine(AsyncDestroyToast(delay));
    });
}

void ToastDialog::Renew(float delay) {
    if (!showing_ || !panelContent) return;
    // Both have to go: the countdown may be running already, or the pop-in may still be about to
    // start one. Either would remove the toast before its renewed time is up.
    destroyRoutine_.Stop();
    Tween::KillAll(panelContent);
    SetAlpha(1);
    panelContent->localScale = {1.08f, 1.08f};
    Tween::Scale(panelContent, {1, 1}, POP_IN_SECONDS).OnComplete([this, delay] {
        destroyRoutine_ = StartRoutine(AsyncDestroyToast(delay));
    });
}

void ToastDialog::Dismiss() {
    if (!showing_ || !panelContent) return;
    destroyRoutine_.Stop();
    Tween::KillAll(panelContent);
    // A delay of 0 skips the wait in the routine and goes straight to the fade.
    destroyRoutine_ = StartRoutine(AsyncDestroyToast(0));
}

float ToastDialog::Height() const {
    if (!panelContent) return 0;
    auto* rect = panelContent->GetComponent<RectTransform>();
    return rect ? rect->Height() : 0;
}

// Expects panelContent to be set; the public methods that lead here check it first.
void ToastDialog::SetAlpha(float alpha) {
    if (auto* image = panelContent->GetComponent<Image>()) image->color.a = alpha;
    if (lbMessage) lbMessage->color.a = alpha;
}

Routine ToastDialog::AsyncDestroyToast(float delay) {
    if (delay > 0) co_await WaitSeconds(delay);
    // Cleared before the fade rather than after it, so ToastStack gives a repeated message a new
    // bubble instead of renewing one that is disappearing.
    showing_ = false;
    Node* bubble = panelContent;
    Node* self = GetNode();
    const float from = bubble->GetComponent<Image>() ? bubble->GetComponent<Image>()->color.a : 1;
    Tween::Float(bubble, from, 0, FADE_SECONDS, [this](float a) { SetAlpha(a); }).OnComplete([self] {
        self->Destroy();
    });
}

Template ToastDialog::DefaultTemplate() {
    return [] {
        auto root = std::make_unique<Node>("ToastDialog");
        auto* place = root->AddComponent<RectTransform>();
        place->Place({0.5f, 0.3f}, {0, 0}, {10, 10});
        auto* toast = root->AddComponent<ToastDialog>();
        // The size is only a start value; ShowToast replaces it with the text's size plus PADDING.
        Image* bubble =
            UiBuilder::AddImage(root.get(), "Bubble", "ui/toast_bubble", {0.5f, 0.5f}, {0, 0}, {200, 92});
        bubble->SetBorder(44, 44, 44, 44);
        bubble->borderScale = 0.6f;
        bubble->raycastTarget = false;
        toast->panelContent = bubble->GetNode();
        Label* label = UiBuilder::AddLabel(bubble->GetNode(), "Message", "", "fonts/Quicksand-Bold", 44,
                                           Color(1, 1, 1, 1), {0.5f, 0.5f}, {0, 0}, {100, 60});
        label->raycastTarget = false;
        toast->lbMessage = label;
        return root;
    };
}
