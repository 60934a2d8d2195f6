/*
 * Explains three boosters to the player, one at a time, in a bubble that points at the booster's
 * button. Build creates the hidden bubble; each OfferNext call looks for the first booster not yet
 * told, stores it as told, fills the bubble and starts AsyncShow, which shows it and dismisses it
 * after a wait. Update keeps the bubble beside its button while it is visible. The told boosters
 * are bits of a single saved setting, and showId_ ties each waiting routine to the tip it was
 * started for.
 */
#include "gameplay/BoosterTips.h"

#include <algorithm>

#include "engine/Ease.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "progress/BoosterStock.h"
#include "ui_kit/MenuUi.h"

using namespace engine;

namespace {

// The position here is also the bit in the saved setting and the index into DISCS, ICONS and
// buttons_. Reordering would make existing saves mark the wrong boosters as told.
constexpr int32_t KINDS[3] = {BoosterStock::BONUS_KIND_UNDO, BoosterStock::BONUS_KIND_HINT,
                              BoosterStock::BONUS_KIND_SHUFFLE};
constexpr Vector2 BUBBLE{740, 150};
constexpr float DISC = 100;
constexpr const char* DISCS[3] = {"ui/round_blue", "ui/round_yellow", "ui/round_purple"};
constexpr const char* ICONS[3] = {"ui/ic_undo", "ui/ic_hint", "ui/ic_shuffle"};
// Between the bubble and its button, and the bubble and the window's edge.
constexpr float GAP = 24;
constexpr float MARGIN = 20;

int IndexOf(int32_t kind) {
    for (int i = 0; i < 3; ++i) {
        if (KINDS[i] == kind) return i;
    }
    return -1;
}

}  // namespace

std::string BoosterTips::TipText(int32_t bonusKind) {
    switch (bonusKind) {
        case BoosterStock::BONUS_KIND_UNDO:
            return "Undo puts your last tile back on the board.";
        case BoosterStock::BONUS_KIND_HINT:
            return "Hint makes a match for you.";
        case BoosterStock::BONUS_KIND_SHUFFLE:
            return "Shuffle mixes the pictures when you're stuck.";
        default:
            return {};
    }
}

bool BoosterTips::Explained(int32_t bonusKind) {
    const int i = IndexOf(bonusKind);
    // The index is tested first because an unknown kind gives -1, which must not reach the shift.
    // Hint has index 1, so its mask is 2.
    return i >= 0 && (Settings::GetInt(PREF_BOOSTER_TIPS, 0) & (1 << i)) != 0;
}

BoosterTips* BoosterTips::Build(Node* layer, Button* undo, Button* hint, Button* shuffle) {
    Node* node = UiBuilder::AddStretched(layer, "BoosterTips");
    auto* tips = node->AddComponent<BoosterTips>();
    Button* buttons[3] = {undo, hint, shuffle};
    for (int i = 0; i < 3; ++i) {
        // A null button leaves its reference unset, and OfferNext stops when it comes to it.
        if (buttons[i]) tips->buttons_[i] = buttons[i]->GetNode()->Ref();
    }
    // The toasts' dark bubble, so a tip reads as the game talking, not as a button.
    Image* bubble = UiBuilder::AddImage(node, "Bubble", "ui/toast_bubble", {0.5f, 0.5f}, {0, 0}, BUBBLE);
    bubble->SetBorder(44, 44, 44, 44);
    bubble->borderScale = 0.6f;
    bubble->raycastTarget = false;
    tips->bubble_ = bubble->GetNode();
    tips->group_ = tips->bubble_->AddComponent<CanvasGroup>();
    tips->group_->blocksRaycasts = false;
    // The booster's own disc and picture on the left, so the bubble names its button at a glance.
    tips->disc_ = UiBuilder::AddImage(tips->bubble_, "Disc", "ui/round_blue", {0, 0.5f}, {DISC / 2 + 24, 2},
                                      {DISC, DISC * 1.06f});
    tips->disc_->raycastTarget = false;
    tips->icon_ = UiBuilder::AddImage(tips->disc_->GetNode(), "Icon", "ui/ic_undo", {0.5f, 0.5f}, {0, 3},
                                      {DISC * 0.6f, DISC * 0.6f});
    tips->icon_->raycastTarget = false;
    // With these sizes the text is 570 wide and centred 60 right of the middle, so it runs from
    // -225 to 345. The disc ends at -246, which leaves 21 between them.
    tips->label_ = MenuUi::Text(tips->bubble_, "Tip", "", 40, MenuUi::WHITE, {0.5f, 0.5f}, {DISC / 2 + 10, 0},
                                {BUBBLE.x - DISC - 70, BUBBLE.y - 30});
    tips->label_->wrap = true;
    tips->label_->raycastTarget = false;
    tips->bubble_->SetActive(false);
    return tips;
}

const std::string& BoosterTips::Text() const {
    static const std::string none;
    // The static empty string gives the returned reference something that outlives the call. The
    // label keeps its text after a dismissal.
    return label_ ? label_->text : none;
}

int32_t BoosterTips::OfferNext() {
    const int bits = Settings::GetInt(PREF_BOOSTER_TIPS, 0);
    for (int i = 0; i < 3; ++i) {
        if (bits & (1 << i)) continue;
        // A missing button ends the search without setting its bit, so later tips are not told
        // ahead of this one and the next call tries it again.
        if (!buttons_[i]) return 0;
        // Told once: stored now, so a level left at once does not tell it again.
        Settings::SetInt(PREF_BOOSTER_TIPS, bits | (1 << i));
        Settings::Save();
        index_ = i;
        showing_ = KINDS[i];
        if (label_) label_->SetText(TipText(showing_));
        if (disc_) disc_->SetPicture(DISCS[i]);
        if (icon_) icon_->SetPicture(ICONS[i]);
        StartRoutine(AsyncShow(++showId_));
        return showing_;
    }
    return 0;
}

Routine BoosterTips::AsyncShow(int shown) {
    // Active before Update, which returns early for a hidden bubble; that call places it at once
    // instead of leaving it where the last tip stood.
    bubble_->SetActive(true);
    group_->alpha = 1;
    Update();
    bubble_->localScale = {0.6f, 0.6f};
    const Vector2 rest{1, 1};
    Tween::Scale(bubble_, rest, 0.25f, Ease::OutBack);
    co_await WaitSeconds(SECONDS);
    // A dismissal or a newer tip has raised showId_ by now, so an outdated wait closes nothing.
    if (shown == showId_) Dismiss();
}

void BoosterTips::Dismiss() {
    if (!showing_ || !bubble_) return;
    // Cleared first, so a second call during the fade returns at the guard. index_ stays, so
    // Update still follows the button while the bubble fades.
    showing_ = 0;
    ++showId_;
    Node* bubble = bubble_;
    UiTweens::GroupFade(group_, 0, 0.2f).OnComplete([bubble] { bubble->SetActive(false); });
}

void BoosterTips::Update() {
    if (index_ < 0 || !bubble_ || !bubble_->ActiveSelf()) return;
    Node* button = buttons_[index_].Get();
    auto* from = button ? button->GetComponent<RectTransform>() : nullptr;
    auto* space = GetNode()->GetComponent<RectTransform>();
    auto* rect = bubble_->GetComponent<RectTransform>();
    if (!from || !space || !rect) return;
    const Rect r = from->LocalRect();
    // Two opposite corners go through screen space into this layer's space; the min and max below
    // make their order irrelevant. Subtracting the middle gives offsets from the centre, where the
    // bubble is anchored.
    const Vector2 a = space->ScreenToLocal(from->LocalToScreen({r.x, r.y}));
    const Vector2 b = space->ScreenToLocal(from->LocalToScreen({r.x + r.width, r.y + r.height}));
    const Rect s = space->LocalRect();
    const Vector2 middle{s.x + s.width / 2, s.y + s.height / 2};
    const float left = std::min(a.x, b.x) - middle.x;
    const float right = std::max(a.x, b.x) - middle.x;
    const float top = std::max(a.y, b.y) - middle.y;
    const float centreY = (a.y + b.y) / 2 - middle.y;
    Vector2 at;
    // True when the button's left edge lies beyond two thirds of the window's width.
    if (left > s.width / 6) {
        // A button in a column on the window's right (a wide window): the bubble on its left.
        at = {left - GAP - BUBBLE.x / 2, centreY};
    } else {
        // A row under the board: the bubble above its button, inside the window.
        const float room = std::max(0.0f, s.width / 2 - BUBBLE.x / 2 - MARGIN);
        // In a window 1080 wide, room is 540 - 370 - 20 = 150: a button centred at -300 gets its
        // bubble at -150, whose left edge is then 20 inside the window. In a window too narrow for
        // the bubble, room is 0 and it stays centred.
        at = {std::clamp((left + right) / 2, -room, room), top + GAP + BUBBLE.y / 2};
    }
    rect->anchoredPosition = at;
}
