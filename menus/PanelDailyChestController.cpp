/*
 * Runs the daily chest from entrance to payout. Build lays out the hidden panel, and
 * ShowDailyChest brings in backdrop, card and chests one after another. A tapped chest is kept in
 * cacheOpenChest and asks for a video; when that is earned, AsyncRewardCompleted draws
 * rewardAmount and reveals the collect buttons. Both collect paths, plain and doubled, end in
 * Collect, which locks the buttons and pays before the coins fly. Collecting and closing alike end
 * by destroying the panel, and OnDestroy fires closed_.
 */
#include "menus/PanelDailyChestController.h"
// The daily-return parts live beside the daily chest; built here so they always compile.
#include "menus/DailyReturnItem.h"
#include "menus/PanelDailyReturnController.h"

#include <string>

#include "content/Constant.h"
#include "content/PlayerProgress.h"
#include "content/RewardBonus.h"
#include "core/Util.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiTweens.h"
#include "menus/DailyChestItem.h"
#include "ui_kit/CoinCounter.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/PopupController.h"
#include "ui_kit/RewardMoment.h"

using namespace engine;
using namespace MenuUi;

namespace {

void ScaleIn(Node* node) {
    if (node) Tween::Scale(node, {1, 1}, 0.2f);
}

}  // namespace

// The daily chest: a card like every other popup's, holding three chests, waiting at scale 0
// for the entrance over a dimmed backdrop at alpha 0, its collect buttons and coin counter
// hidden until a chest opens.
PanelDailyChestController* PanelDailyChestController::Build(Node* layer, Label* mainCoins,
                                                            PlayerProgress& playerProgress) {
    namespace L = MenuLayout;
    Node* panel = UiBuilder::AddStretched(layer, "PanelDailyChest");
    auto* d = panel->AddComponent<PanelDailyChestController>(playerProgress);
    d->arrayBonus = {50, 100, 150, 200, 300};
    d->imgBackground = panel->AddComponent<Image>();
    d->imgBackground->color = Color(0, 0, 0, 0);

    Node* card = PopupCard(panel, "Card", "Daily chest", L::DAILY_CHEST_CARD);
    card->localScale = {0, 0};
    d->panelTitle = card;
    AddLabel(card, "Hint", "Pick a chest and watch a video to open it", BodyStyle(42, BROWN_TEXT),
             L::DAILY_CHEST_HINT);

    // Addresses of the three members let one loop fill them in order; i - 1 gives -1, 0 and 1, so
    // the chests stand one pitch left of the middle, on it and one pitch right.
    DailyChestItem** chests[] = {&d->leftChest, &d->centerChest, &d->rightChest};
    const auto openPicture = Texture::Load("ui/chest_open");
    for (int i = 0; i < 3; ++i) {
        // The prize's resting place is given in a 192-unit chest; the holder draws it larger.
        Node* holder = UiBuilder::AddPanel(
            card, "Chest Holder", {0.5f, 0.5f},
            {static_cast<float>(i - 1) * L::DAILY_CHEST_PITCH, L::DAILY_CHEST_Y}, {192, 192});
        holder->localScale = {L::DAILY_CHEST_SCALE, L::DAILY_CHEST_SCALE};
        Button* b =
            UiBuilder::AddButton(holder, "Chest", "ui/chest_closed", {0.5f, 0.5f}, {0, 0}, {192, 192});
        Node* node = b->GetNode();
        auto* item = node->AddComponent<DailyChestItem>();
        item->chestOpen = openPicture;
        item->imgBackground = node->GetComponent<Image>();
        Image* play = UiBuilder::AddImage(node, "Play", "ui/round_green", {0.5f, 0}, {0, 6}, {72, 76});
        // The play picture lies on the chest button, so it is kept from catching taps meant for
        // the chest.
        play->raycastTarget = false;
        UiBuilder::AddImage(play->GetNode(), "Icon", "ui/ic_play", {0.5f, 0.5f}, {3, 3}, {42, 42})
            ->raycastTarget = false;
        item->imgPlay = play;
        // The prize rises from inside the chest to its resting place above the lid.
        Node* prize = UiBuilder::AddPanel(node, "Prize", {0, 0}, {96, 60}, {150, 70});
        prize->AddComponent<CanvasGroup>()->alpha = 0;
        UiBuilder::AddImage(prize, "Coin", "ui/coin", {0, 0.5f}, {28, 0}, {56, 56})->raycastTarget = false;
        item->lbAmount = Title(prize, "Amount", "", 40, ORANGE_EDGE, {0, 0.5f}, {100, 0}, {100, 60});
        item->imgBagged = prize;
        // Only the button starts at scale 0: the entrance brings it to 1, while the holder keeps
        // DAILY_CHEST_SCALE. Running the entrance on the holder itself would lose that size.
        node->localScale = {0, 0};
        *chests[i] = item;
        b->AddListener([d, node] { d->OnChestClicked(node); });
    }

    Image* coinPanel =
        Pill(card, "PanelCoin", "ui/btn_orange", {0.5f, 0.5f}, {60, L::DAILY_CHEST_COINS_Y}, {300, 100});
    coinPanel->raycastTarget = false;
    Image* coin =
        UiBuilder::AddImage(coinPanel->GetNode(), "Coin", "ui/coin", {0, 0.5f}, {-10, 0}, {120, 120});
    coin->raycastTarget = false;
    d->imgCoin = coin;
    d->lbCoin = Text(coinPanel->GetNode(), "Coin Count", "0", 50, WHITE, {0.5f, 0.5f}, {30, 2}, {200, 84});
    d->lbCoin->outlineColor = ORANGE_EDGE;
    d->lbCoin->outlineWidth = 4;
    d->panelCoin = coinPanel->GetNode();
    d->panelCoin->SetActive(false);
    // Must be set before the loop below reads it. The counters keep a reference to playerProgress,
    // which therefore has to outlive them.
    d->lbMainCoin = mainCoins;
    // Both counters read the record, less the coins still flying: they agree in every frame.
    for (Label* counter : {d->lbCoin, d->lbMainCoin})
        CoinCounter::Attach(counter, [&playerProgress] { return playerProgress.Config().totalCoin; });

    // Half a button plus 20 on each side of the middle leaves a gap of 40: a button 300 wide would
    // sit at 170 and span 20 to 320.
    const float buttonX = L::DAILY_CHEST_BUTTON.x / 2 + 20;
    d->btnCollect = PillButton(card, "ButtonCollect", "ui/btn_blue", "Collect", BLUE_EDGE, {0.5f, 0.5f},
                               {-buttonX, L::DAILY_CHEST_BUTTONS_Y}, L::DAILY_CHEST_BUTTON,
                               [d] { d->OnButtonCollectClicked(); });
    d->btnCollectDouble = PillButton(card, "ButtonCollectDouble", "ui/btn_green", "x2 Video", GREEN_EDGE,
                                     {0.5f, 0.5f}, {buttonX, L::DAILY_CHEST_BUTTONS_Y}, L::DAILY_CHEST_BUTTON,
                                     [d] { d->OnButtonCollectDoubleClicked(); });
    d->btnCollect->GetNode()->SetActive(false);
    d->btnCollectDouble->GetNode()->SetActive(false);
    d->btnClose = CloseButton(card, "ButtonClose", [d] { d->OnButtonCloseClicked(); });
    // ShowDailyChest doesn't switch the panel on, so that is left to its caller.
    panel->SetActive(false);
    return d;
}

// Both ways out, collecting and closing, go through Destroy, so closed_ fires here for either.
void PanelDailyChestController::OnDestroy() { closed_.Fire(); }

void PanelDailyChestController::ShowDailyChest() { StartRoutine(AsyncShowDailyChest()); }

Routine PanelDailyChestController::AsyncShowDailyChest() {
    co_await WaitFrameDuration();
    if (imgBackground) UiTweens::Fade(imgBackground, 0.8f, 0.3f);
    co_await WaitSeconds(0.15);
    // The card pops in as every popup does, and its chests follow it.
    if (panelTitle) Tween::Scale(panelTitle, {1, 1}, 0.3f, Ease::OutBack);
    // The steps overlap: counted from the start of the fade, the card grows from 0.15 to 0.45
    // seconds and the chests from 0.3 to 0.5.
    co_await WaitSeconds(0.15);
    for (DailyChestItem* chest : {leftChest, centerChest, rightChest}) {
        if (chest) ScaleIn(chest->GetNode());
    }
}

void PanelDailyChestController::OnChestClicked(Node* gameObject) {
    MenuServices::PlayButtonClicked();
    if (cacheOpenChest) {
        MenuServices::ShowToastDialog("Oops... You had opened the chest", 2);
        return;
    }
    DailyChestItem* chest = gameObject ? gameObject->GetComponent<DailyChestItem>() : nullptr;
    if (!chest) return;
    // The chest stays chosen even when no video plays, so it is one chest per showing.
    cacheOpenChest = chest;
    // The video ends later, perhaps after the panel was closed, so the callback checks the node
    // reference before it touches this.
    NodeRef self = GetNode()->Ref();
    const bool playing = MenuServices::ShowRewardVideo([this, self](bool success) {
        if (self.Get()) StartRoutine(AsyncRewardCompleted(success));
    });
    if (!playing) MenuServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
}

Routine PanelDailyChestController::AsyncRewardCompleted(bool success) {
    co_await WaitFrameDuration();
    // An unearned video stops here: no prize is drawn, the collect buttons stay hidden, and
    // closing is the way out.
    if (!success || !cacheOpenChest || arrayBonus.empty()) co_return;
    // With five prizes and p at 2 the chest holds 150.
    const int32_t p = Util::Next(static_cast<int32_t>(arrayBonus.size()));
    rewardAmount = arrayBonus[static_cast<size_t>(p)];
    cacheOpenChest->OpenChest(rewardAmount);
    if (btnCollect) btnCollect->GetNode()->SetActive(true);
    if (btnCollectDouble) btnCollectDouble->GetNode()->SetActive(true);
    if (panelCoin) panelCoin->SetActive(true);
    if (auto* counter = lbCoin ? lbCoin->GetNode()->GetComponent<CoinCounter>() : nullptr) counter->Refresh();
}

void PanelDailyChestController::OnButtonCollectClicked() {
    MenuServices::PlayButtonClicked();
    if (suspendOnAnimate || rewardAmount <= 0) return;
    Collect();
}

// The flag goes up first, so a second tap or a late video can't pay again. The amount is handed to
// playerProgress before the animation starts, so closing the panel while the coins fly doesn't
// hold back the payment.
void PanelDailyChestController::Collect() {
    suspendOnAnimate = true;
    if (btnCollect) btnCollect->SetInteractable(false);
    if (btnCollectDouble) btnCollectDouble->SetInteractable(false);
    playerProgress.CollectDailyChest(rewardAmount);
    MenuServices::PlayRewardCollected();
    StartRoutine(AsyncCollect());
}

// The reward moment every paying screen has: "+100 coins" rises from the chest, and its coins fly
// to the card's counter, which counts them in; then the panel goes.
Routine PanelDailyChestController::AsyncCollect() {
    co_await WaitFrameDuration();
    const RewardBonus prize{.bonusKind = RewardBonus::BONUS_KIND_COIN, .amount = rewardAmount};
    RewardMoment::Play(GetNode(), cacheOpenChest ? cacheOpenChest->GetNode() : nullptr, {prize},
                       imgCoin ? imgCoin->GetNode() : nullptr);
    // The coins fly to a picture on this panel, so the panel has to stay until the moment is over.
    co_await WaitSeconds(RewardMoment::SECONDS);
    GetNode()->Destroy();
}

void PanelDailyChestController::OnButtonCollectDoubleClicked() {
    MenuServices::PlayButtonClicked();
    if (suspendOnAnimate || rewardAmount <= 0) return;
    NodeRef self = GetNode()->Ref();
    const bool playing = MenuServices::ShowRewardVideo([this, self](bool success) {
        if (self.Get()) OnRewardDoubleAmountCompleted(success);
    });
    if (!playing) MenuServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
}

void PanelDailyChestController::OnRewardDoubleAmountCompleted(bool success) {
    // The flag is checked again because Collect may have been pressed while the video was pending;
    // an unearned video leaves the single amount and both buttons as they were.
    if (!success || suspendOnAnimate) return;
    // A prize of 150 becomes 300 and is paid in one go, in place of the single amount.
    rewardAmount *= 2;
    Collect();
}

void PanelDailyChestController::OnButtonCloseClicked() {
    MenuServices::PlayButtonClicked();
    GetNode()->Destroy();
}

// Escape closes the panel only if the key is still free, no popup blocks going back, and the close
// button is active and reachable.
void PanelDailyChestController::OnKey(const std::string& name) {
    if (name != "Escape" || EventSystem::KeyTaken() || PopupController::BlocksBack()) return;
    if (!btnClose || !btnClose->GetNode()->ActiveInHierarchy() || !UiFocus::IsReachable(btnClose->GetNode()))
        return;
    // Taken before the click, so that handlers asking KeyTaken afterwards leave the same press
    // alone; Click then follows the close button's own path.
    EventSystem::TakeKey();
    btnClose->Click();
}
