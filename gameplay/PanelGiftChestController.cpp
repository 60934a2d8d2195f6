#include "gameplay/PanelGiftChestController.h"

#include <string>

#include "content/Constant.h"
#include "content/GlobalData.h"
#include "engine/Node.h"
#include "engine/NodeRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ShopMiniController.h"
#include "ui_kit/MenuServices.h"

using namespace engine;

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
    Close();
}

void PanelGiftChestController::PrepareGiftChest() {
    const ChestReward* chest = GlobalData::GetNextChestReward();
    const float barWidth = panelProgressBar ? panelProgressBar->Width() - 12 : 0;
    auto setFill = [this](float width) {
        if (imgProgress) imgProgress->SetWidth(width);
    };
    for (Label* label : {lbCoin, lbCoinBg, baggedUndo, baggedHint, baggedShufle}) {
        if (label) label->text = "0";
    }
    if (buttonWatchAd) buttonWatchAd->GetNode()->SetActive(chest != nullptr);
    if (!chest) {
        if (lbTitle) lbTitle->text = "Star chest";
        if (lbMessage) lbMessage->text = MESSAGE_ALL_OPENED;
        setFill(barWidth);
        return;
    }
    if (lbTitle) lbTitle->text = chest->title;
    if (GlobalData::ChestFull()) {
        if (lbMessage) lbMessage->text = Constant::MESSAGE_FULL_CHEST;
        setFill(barWidth);
    } else {
        if (lbMessage) lbMessage->text = Constant::MESSAGE_ONPROGRESS_CHEST;
        setFill(GlobalData::GetStarChestProgressPercent() * barWidth);
    }
    for (const RewardBonus& reward : chest->rewardBonus) {
        const std::string amount = std::to_string(reward.amount);
        switch (reward.bonusKind) {
            case RewardBonus::BONUS_KIND_COIN:
                if (lbCoin) lbCoin->text = amount;
                if (lbCoinBg) lbCoinBg->text = amount;
                break;
            case RewardBonus::BONUS_KIND_UNDO:
                if (baggedUndo) baggedUndo->text = amount;
                break;
            case RewardBonus::BONUS_KIND_HINT:
                if (baggedHint) baggedHint->text = amount;
                break;
            case RewardBonus::BONUS_KIND_SHUFFLE:
                if (baggedShufle) baggedShufle->text = amount;
                break;
            default:
                break;
        }
    }
}

void PanelGiftChestController::OnButtonWatchAdClicked() {
    if (!GlobalData::ChestFull()) {
        MenuServices::ShowToastDialog(Constant::ERROR_NOT_ENOUGHT_STAR, 2);
        MenuServices::PlayLevelFailed();
        return;
    }
    MenuServices::PlayButtonClicked();
    if (waitingForVideo_) return;
    NodeRef self = GetNode()->Ref();
    waitingForVideo_ = true;
    const bool playing = MenuServices::ShowRewardVideo([this, self](bool success) {
        if (self.Get()) OnRewardCompleted(success);
    });
    if (!playing) {
        waitingForVideo_ = false;
        MenuServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
    }
}

void PanelGiftChestController::OnRewardCompleted(bool success) {
    waitingForVideo_ = false;
    // The chest may have been opened meanwhile (another popup, a second answer): pay only a full one.
    const ChestReward* chest = GlobalData::GetNextChestReward();
    if (!success || !chest || !GlobalData::ChestFull()) return;
    GameConfig& config = *GlobalData::gameConfig;
    for (const RewardBonus& reward : chest->rewardBonus) {
        ShopMiniController::GrantReward(config, reward.bonusKind, reward.amount);
    }
    config.totalChest += 1;
    GlobalData::UpdateGameConfig();
    MenuServices::PlayRewardCollected();
    if (onRewardCollected) onRewardCollected();
    PrepareGiftChest();
}
