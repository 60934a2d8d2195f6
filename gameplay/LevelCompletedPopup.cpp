/*
 * Builds the level-completed card and runs it from opening to the player's choice. Open resets the
 * card and shows it; once it is up, OnShowCompleted arms a full chest, spins in the earned stars
 * and fills the ad. Each button records its choice in next_ before decided_ can fire, so whoever
 * waits on the signal can read NextStep straight after. The card is built once and can be opened
 * again, which is why Open and OnShowCompleted clear what the last showing left behind.
 */
#include "gameplay/LevelCompletedPopup.h"

#include "content/PlayerProgress.h"
#include "engine/Ease.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticlePresets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/Effects.h"
#include "gameplay/GameLayout.h"
#include "gameplay/GameServices.h"
#include "services/NativeAdDataSource.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

LevelCompletedPopup* LevelCompletedPopup::Build(Node* layer, PlayerProgress& playerProgress) {
    namespace L = GameLayout;
    Node* card = PopupCard(layer, "PanelLevelCompleted", "LEVEL COMPLETED", L::LEVEL_COMPLETED_CARD);
    auto* p = card->AddComponent<LevelCompletedPopup>(playerProgress);
    p->cancelable = false;
    const float starX[] = {-230, 0, 230};
    const float starY[] = {-290, -250, -290};
    const float starSize[] = {190, 240, 190};
    // Each full star lies exactly over its empty slot. Open shrinks the full ones to nothing, so a
    // star that wasn't earned leaves its slot in view.
    for (size_t i = 0; i < 3; ++i) {
        const Place place = L::At(Anchor::Top, {starX[i], starY[i]}, {starSize[i], starSize[i]});
        UiBuilder::AddImage(card, "Star Slot", "ui/star_empty", place)->raycastTarget = false;
        Image* star = UiBuilder::AddImage(card, "Star", "ui/star_full", place);
        star->raycastTarget = false;
        p->stars_[i] = star->GetNode();
    }
    const Place chestPoint = L::At(Anchor::Center, L::COMPLETED_CHEST_AT, {10, 10});
    p->chestGlow_ = UiBuilder::AddPanel(card, "ChestGlow", chestPoint);
    p->chestGlow_->AddComponent<ParticleEmitter>(ParticlePresets::RewardGlow());
    // The chest gets no action here; OnShowCompleted adds one when the chest is full.
    p->chest_ = UiBuilder::AddButton(card, "ButtonOpenChestFull", "ui/chest_closed",
                                     L::At(Anchor::Center, L::COMPLETED_CHEST_AT, {280, 280}));
    Node* sparkle = UiBuilder::AddPanel(card, "ChestSparkle", chestPoint);
    sparkle->AddComponent<ParticleEmitter>(ParticlePresets::RewardSparkle());
    p->chestFullEffects_ =
        UiBuilder::AddPanel(card, "ChestFullEffects", L::At(Anchor::Center, {0, 0}, {10, 10}));
    // The sparkle moves under the effects holder, the one node that Open and OnShowCompleted pass
    // to Effects::PlayAll.
    sparkle->SetParent(p->chestFullEffects_);

    Image* bar = UiBuilder::AddImage(card, "Star Bar", "ui/bar_frame",
                                     L::At(Anchor::Bottom, {0, 400}, {L::STAR_BAR_DRAWN, 48}));
    bar->SetBorder(28, 0, 28, 0);
    bar->raycastTarget = false;
    Image* barFill = UiBuilder::AddImage(bar->GetNode(), "Fill", "ui/bar_fill_star",
                                         L::At(Anchor::Left, {4, 0}, {L::STAR_FILL_EMPTY, 40}));
    barFill->SetBorder(28, 0, 28, 0);
    // The borders shrink with the fill's height: 28 * 40 / 56 = 20, half of the 40 units, so the
    // two end caps keep their shape.
    barFill->borderScale = 40.0f / 56.0f;
    barFill->raycastTarget = false;
    p->starFill_ = barFill->GetNode()->GetComponent<RectTransform>();
    // Pinned at its left edge, so a new width moves the right end alone.
    p->starFill_->pivot = {0, 0.5f};
    // Drawn narrower than it is measured: the fill's numbers are the time bar's.
    bar->GetNode()->localScale = {L::STAR_BAR_DRAWN / L::STAR_BAR_UNITS, 1};
    // Width times scale still comes to STAR_BAR_DRAWN on the card, while the fill, a child of the
    // bar, is set in STAR_BAR_UNITS and shrinks along with it.
    bar->GetNode()->GetComponent<RectTransform>()->SetWidth(L::STAR_BAR_UNITS);

    UiBuilder::AddImage(card, "Coin", "ui/coin", L::At(Anchor::Bottom, {-90, 280}, {100, 100}))
        ->raycastTarget = false;
    LabelStyle reward = TitleStyle(70, LabelStyle::WOOD_EDGE);
    reward.color = LabelStyle::GOLD;
    p->coins_ = AddLabel(card, "Reward", "x0", reward, L::At(Anchor::Bottom, {50, 280}, {220, 100}));
    PillButton(card,
               ButtonDef{.name = "ButtonNext",
                         .picture = "ui/btn_green",
                         .place = L::At(Anchor::Bottom, {60, 110}, {440, 150}),
                         .onClick = [p] { p->OnButtonNextClicked(); }},
               "Next", GREEN_EDGE);
    UiBuilder::AddButton(card, RoundButtonDef("ButtonLevelClearHome", "ui/round_blue", "ui/ic_home",
                                              L::Round(Anchor::Bottom, {-270, 110}, 150),
                                              [p] { p->OnButtonLevelClearHomeClicked(); }));
    p->nativeAd_ = NativeAdDataSource::Build(card, AnchorPoint(L::NATIVE_AD.anchor), L::NATIVE_AD.offset,
                                             L::NATIVE_AD.size)
                       ->GetNode();
    card->localScale = {0, 0};
    card->SetActive(false);
    return p;
}

const std::string& LevelCompletedPopup::CoinsText() const {
    // The return is a reference, so the empty text has to outlive the call.
    static const std::string none;
    return coins_ ? coins_->text : none;
}

// The chest bar is read from the progress as it stands at this call, so stars that should show in
// it must be added before.
void LevelCompletedPopup::Open(int32_t stars, int32_t coins) {
    namespace L = GameLayout;
    shownStars_ = stars;
    next_ = Next::NextLevel;
    // A choice left from the last showing must not answer for this one.
    decided_.Reset();
    if (coins_) coins_->SetText(std::to_string(coins));
    for (Node* star : stars_) {
        if (star) star->localScale = {0, 0};
    }
    if (chestGlow_) chestGlow_->SetActive(false);
    Effects::PlayAll(chestFullEffects_, false);
    if (starFill_)
        starFill_->SetWidth(playerProgress.ChestFull()
                                ? L::STAR_FILL_FULL
                                : L::StarFill(playerProgress.GetStarChestProgressPercent()));
    Show();
}

void LevelCompletedPopup::OnShowCompleted() {
    if (chest_) {
        // Cleared at every showing, so listeners don't pile up and a chest that isn't full does
        // nothing when tapped.
        chest_->RemoveAllListeners();
        if (playerProgress.ChestFull()) {
            if (chestGlow_) chestGlow_->SetActive(true);
            Effects::PlayAll(chestFullEffects_, true);
            chest_->AddListener([this] { OnButtonOpenChestFullClicked(); });
        }
    }
    const float delays[] = {0, 0.2f, 0.4f};
    // Stars start 0.2 s apart and take 0.3 s each: two stars start at 0 and 0.2 s and are done at
    // 0.5 s. Zero stars start nothing, and a count above three stops at three.
    for (int32_t i = 0; i < 3 && i < shownStars_; ++i) {
        if (Node* star = stars_[static_cast<size_t>(i)]) StartRoutine(AsyncShowStar(star, delays[i], 0.3f));
    }
    GameServices::PopulateNativeAd(nativeAd_);
}

Routine LevelCompletedPopup::AsyncShowStar(Node* star, float delay, float duration) {
    co_await WaitSeconds(delay);
    star->localRotation = 0;
    // Turn and growth run together, and OutBack carries the star a little past full size before it
    // settles. The turn ends 0.1 degree short of a full circle, so the rotation is set back to
    // zero afterwards.
    co_await All(Tween::RotateZ(star, -359.9f, duration),
                 Tween::Scale(star, {1, 1}, duration, Ease::OutBack));
    star->localRotation = 0;
}

// Next and the chest both get here through Close, so their choice is announced after the card has
// gone.
void LevelCompletedPopup::OnCloseCompleted() { decided_.Fire(); }

void LevelCompletedPopup::OnButtonNextClicked() {
    GameServices::PlayButtonClicked();
    next_ = Next::NextLevel;
    Close();
}

void LevelCompletedPopup::OnButtonLevelClearHomeClicked() {
    GameServices::PlayButtonClicked();
    next_ = Next::Home;
    // Home doesn't call Close, so OnCloseCompleted won't announce this choice and the signal is
    // fired here.
    decided_.Fire();
}

void LevelCompletedPopup::OnButtonOpenChestFullClicked() {
    GameServices::PlayButtonClicked();
    // One tap, one star chest: the chest forgets its action until the card shows again.
    if (chest_) chest_->RemoveAllListeners();
    // Set before Close, because the end of the closing fires decided_ and the choice is read from
    // then on.
    next_ = Next::OpenChest;
    Close();
}
