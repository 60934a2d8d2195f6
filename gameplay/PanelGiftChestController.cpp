/*
 * Fills a popup with the next chest, its prizes and the stars gathered, and pays the chest out
 * after a rewarded video. PrepareGiftChest reads the player's progress and decides what the card
 * shows. A press on Open goes through OnButtonWatchAdClicked to the video, whose answer reaches
 * OnRewardCompleted; that pays the prizes, counts the chest and starts AsyncCelebrate, which ends
 * by preparing the card again. waitingForVideo_ blocks a second video, and celebrating_ blocks
 * Open while the prizes rise.
 */
#include "gameplay/PanelGiftChestController.h"

#include <string>

#include "content/Constant.h"
#include "content/PlayerProgress.h"
#include "engine/Ease.h"
#include "engine/Node.h"
#include "engine/NodeRef.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/ShopMiniController.h"
#include "progress/StarChestProgress.h"
#include "ui_kit/CoinCounter.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/RewardMoment.h"

using namespace engine;
using namespace MenuUi;

namespace {

constexpr float REWARD_PITCH = 190;
constexpr float REWARD_SIZE = 130;

}  // namespace

void PanelGiftChestController::ExternalPrepareGiftChest(Action action) {
    onRewardCollected = std::move(action);
    PrepareGiftChest();
}

void PanelGiftChestController::Open(Action onReward) {
    GetNode()->SetActive(true);
    ExternalPrepareGiftChest(std::move(onReward));
    Show();
}

void PanelGiftChestController::OnButtonGiftBoxCloseClicked() {
    MenuServices::PlayButtonClicked();
    HideCoins();
    Close();
}

void PanelGiftChestController::OnShowCompleted() {
    if (!coinPill) return;
    coinPill->SetActive(true);
    if (auto* counter = labelCoin ? labelCoin->GetNode()->GetComponent<CoinCounter>() : nullptr)
        counter->Refresh();
    coinPill->localScale = {0, 0};
    Tween::Scale(coinPill, {1, 1}, 0.3f, Ease::OutBack);
}

void PanelGiftChestController::HideCoins() {
    if (!coinPill || !coinPill->ActiveSelf()) return;
    Node* pill = coinPill;
    // The opening growth may still be running; stopped first, it cannot pull the scale back up
    // against this shrink.
    Tween::KillAll(pill);
    Tween::Scale(pill, {0, 0}, 0.3f, Ease::InBack).OnComplete([pill] { pill->SetActive(false); });
}

// Hides the pill at once, for a close that did not come through OnButtonGiftBoxCloseClicked and so
// did not run HideCoins.
void PanelGiftChestController::OnCloseCompleted() {
    if (coinPill) coinPill->SetActive(false);
}

void PanelGiftChestController::SetOpenable(bool openable) {
    if (!buttonWatchAd) return;
    buttonWatchAd->SetInteractable(openable);
    // Grey until the chest is full: a green Open looked pressable with half a bar of stars.
    if (auto* face = buttonWatchAd->GetNode()->GetComponent<Image>())
        face->SetPicture(openable ? "ui/btn_green" : "ui/btn_grey");
    if (Node* video = buttonWatchAd->GetNode()->FindChild("Video")) video->SetActive(openable);
    // Room for the video's picture only while it shows.
    if (Node* caption = buttonWatchAd->GetNode()->FindChild("Label")) {
        if (auto* label = caption->GetComponent<Label>()) label->SetText(openable ? "   Open" : "Open");
    }
}

// The chest's prizes side by side, centred: coins with their amount under the coin, boosters on
// their discs with the amount on a badge. A prize of nothing is not listed.
void PanelGiftChestController::ShowRewards(const std::vector<RewardBonus>& rewards) {
    // Rebuilt before the panel check: ShownRewards and the celebration read this list even when
    // there is no panel to draw on.
    shownRewards_.clear();
    for (const RewardBonus& reward : rewards) {
        // A kind without a picture is left off the card too, though OnRewardCompleted still passes
        // it to GrantReward.
        if (reward.amount > 0 && !RewardMoment::Picture(reward.bonusKind).empty())
            shownRewards_.push_back(reward);
    }
    if (!panelRewards) return;
    // Counting down keeps the indexes still to visit valid if Destroy takes the child out of the
    // list at once.
    for (size_t i = panelRewards->ChildCount(); i-- > 0;) panelRewards->Child(i)->Destroy();
    const float n = static_cast<float>(shownRewards_.size());
    for (size_t i = 0; i < shownRewards_.size(); ++i) {
        const RewardBonus& reward = shownRewards_[i];
        // Centres the row on x = 0: three prizes stand at -190, 0 and 190, two at -95 and 95.
        const float x = (static_cast<float>(i) - (n - 1) / 2) * REWARD_PITCH;
        const std::string amount = std::to_string(reward.amount);
        if (reward.bonusKind == RewardBonus::BONUS_KIND_COIN) {
            UiBuilder::AddImage(panelRewards, "Coin", "ui/coin", {0.5f, 0.5f}, {x, 10}, {120, 120})
                ->raycastTarget = false;
            Title(panelRewards, "Amount", amount, 54, ORANGE_EDGE, {0.5f, 0.5f}, {x, -70}, {170, 70});
            continue;
        }
        const char* disc = reward.bonusKind == RewardBonus::BONUS_KIND_HINT   ? "ui/round_yellow"
                           : reward.bonusKind == RewardBonus::BONUS_KIND_UNDO ? "ui/round_blue"
                                                                              : "ui/round_purple";
        Image* round = UiBuilder::AddImage(panelRewards, "Booster", disc, {0.5f, 0.5f}, {x, 0},
                                           {REWARD_SIZE, REWARD_SIZE * 1.06f});
        round->raycastTarget = false;
        UiBuilder::AddImage(round->GetNode(), "Icon", RewardMoment::Picture(reward.bonusKind), {0.5f, 0.5f},
                            {0, 4}, {76, 76})
            ->raycastTarget = false;
        Image* badge = Pill(round->GetNode(), "Badge", "ui/btn_red", {1, 1}, {-14, -16}, {72, 72});
        badge->raycastTarget = false;
        badge->borderScale = 72.0f / 128.0f;
        Text(badge->GetNode(), "Count", amount, 40, WHITE, {0.5f, 0.5f}, {0, 3}, {64, 64});
    }
}

void PanelGiftChestController::PrepareGiftChest() {
    const ChestReward* chest = playerProgress.GetNextChestReward();
    const StarChestProgress progress =
        StarChestProgress::Of(playerProgress.Config(), playerProgress.chestRewardDataList.get());
    // A full fill is 12 narrower than the bar: a bar 500 wide gives 488. Without a bar the width
    // is 0.
    const float barWidth = panelProgressBar ? panelProgressBar->Width() - 12 : 0;
    auto setFill = [this](float width) {
        if (imgProgress) imgProgress->SetWidth(width);
    };
    if (buttonWatchAd) buttonWatchAd->GetNode()->SetActive(chest != nullptr);
    if (lbProgress) lbProgress->GetNode()->SetActive(chest != nullptr);
    if (!chest) {
        ShowRewards({});
        if (lbTitle) lbTitle->text = MenuUi::Capitals("Star chest");
        if (lbMessage) lbMessage->text = MESSAGE_ALL_OPENED;
        setFill(barWidth);
        return;
    }
    if (lbTitle) lbTitle->text = MenuUi::Capitals(chest->title);
    if (lbProgress) lbProgress->SetText(progress.Text());
    ShowRewards(chest->rewardBonus);
    const bool full = playerProgress.ChestFull();
    // Also grey while a celebration plays, in case the card is prepared again before the moment
    // ends.
    SetOpenable(full && !celebrating_);
    if (full) {
        if (lbMessage) lbMessage->text = Constant::MESSAGE_FULL_CHEST;
        setFill(barWidth);
    } else {
        if (lbMessage) lbMessage->text = Constant::MESSAGE_ONPROGRESS_CHEST;
        // The progress value is used as a fraction: 0.25 of a 488 wide fill gives 122.
        setFill(playerProgress.GetStarChestProgressPercent() * barWidth);
    }
}

void PanelGiftChestController::OnButtonWatchAdClicked() {
    // Open cannot be pressed before the chest is full; a call from elsewhere does nothing either.
    if (!playerProgress.ChestFull() || celebrating_) return;
    MenuServices::PlayButtonClicked();
    // Checked after the click sound, so a second tap is heard but asks for no second video.
    if (waitingForVideo_) return;
    NodeRef self = GetNode()->Ref();
    // Set before the request: if the answer came during the call, setting it afterwards would
    // leave the flag on and block later taps.
    waitingForVideo_ = true;
    const bool playing = MenuServices::ShowRewardVideo([this, self](bool success) {
        // The popup may be destroyed while the video plays; the reference then gives null and the
        // callback leaves this alone.
        if (self.Get()) OnRewardCompleted(success);
    });
    if (!playing) {
        // No video started, so the flag is cleared here instead of by an answer, and the player
        // can try again.
        waitingForVideo_ = false;
        MenuServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
    }
}

void PanelGiftChestController::OnRewardCompleted(bool success) {
    waitingForVideo_ = false;
    // The chest may have been opened meanwhile (another popup, a second answer): pay only a full one.
    const ChestReward* chest = playerProgress.GetNextChestReward();
    if (!success || !chest || !playerProgress.ChestFull()) return;
    // Copied now, because a new PrepareGiftChest, which onRewardCollected may lead to, refills
    // shownRewards_.
    const std::vector<RewardBonus> rewards = shownRewards_;
    GameConfig& config = playerProgress.Config();
    for (const RewardBonus& reward : chest->rewardBonus) {
        ShopMiniController::GrantReward(config, reward.bonusKind, reward.amount);
    }
    // Counted after the loop has finished with chest and before UpdateGameConfig, so the prizes
    // and the count are handed over together.
    config.totalChest += 1;
    playerProgress.UpdateGameConfig();
    MenuServices::PlayRewardCollected();
    if (onRewardCollected) onRewardCollected();
    StartRoutine(AsyncCelebrate(rewards));
}

// The paid chest stays on the card while its prizes rise and its coins fly; then the next one.
Routine PanelGiftChestController::AsyncCelebrate(std::vector<RewardBonus> rewards) {
    // Set before the first wait, so Open is refused from here until the flag is cleared, the time
    // the video takes to close included.
    celebrating_ = true;
    SetOpenable(false);
    // The moment is for the player to see: not behind the video still closing.
    while (RewardMoment::VideoOnScreen()) co_await NextFrame();
    Node* coin = labelCoin && labelCoin->GetNode()->Parent()
                     ? labelCoin->GetNode()->Parent()->FindChild("Coin")
                     : nullptr;
    RewardMoment::Play(GetNode()->Parent(), imgChest ? imgChest : GetNode(), rewards,
                       coinPill && coinPill->ActiveSelf() ? coin : nullptr);
    co_await WaitSeconds(RewardMoment::SECONDS);
    // Cleared before PrepareGiftChest, which would otherwise leave Open grey even if the next
    // chest is already full.
    celebrating_ = false;
    PrepareGiftChest();
    if (imgChest) {
        imgChest->localScale = {0.6f, 0.6f};
        const Vector2 full{1, 1};
        Tween::Scale(imgChest, full, 0.3f, Ease::OutBack);
    }
}
