// The coin shop and the star chest from the game scene: both pause the game and hand back to it.
#include "content/GlobalData.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "gameplay/GameController.h"
#include "gameplay/GameServices.h"
#include "gameplay/PanelGiftChestController.h"
#include "gameplay/PurchaseItem.h"
#include "gameplay/PurchaseItemList.h"
#include "gameplay/ShopMiniController.h"

void GameController::OpenShopMini() {
    if (!shopMiniController || !panelShopMini) {
        ResumeTheGame();
        return;
    }
    panelShopMini->SetActive(true);
    shopMiniController->PrepareData(
        PurchaseItemList::MiniShopItems(),
        [this](const PurchaseItem& item, bool success) { OnBuyItemFinished(item, success); });
    AfterDelay(0.1f, [this] { GameServices::ShowPopup(panelShopMini, {}, {}); });
}

void GameController::OnButtonShopMiniCloseClicked() {
    GameServices::PlayButtonClicked();
    GameServices::ClosePopup(panelShopMini, [this] { ResumeTheGame(); });
}

void GameController::OnBuyItemFinished(const PurchaseItem&, bool) { ShowStock(); }

void GameController::OnButtonGiftBoxClicked() {
    if (QueueDuringTapGuard([this] { OnButtonGiftBoxClicked(); })) return;
    if (suspendTouchOnMap || !loaded_) return;
    GameServices::PlayButtonClicked();
    PauseTheGame();
    OpenGiftBox();
}

void GameController::OpenGiftBox() {
    if (!giftChestController || !panelGiftBox) {
        OnGiftBoxDialogClosed();
        return;
    }
    panelGiftBox->SetActive(true);
    giftChestController->ExternalPrepareGiftChest([this] { OnRewardGiftBox(); });
    GameServices::ShowPopup(panelGiftBox, [this] { OnCancelGiftPopup(); }, {});
}

void GameController::OnButtonGiftBoxCloseClicked() {
    GameServices::PlayButtonClicked();
    OnCancelGiftPopup();
}

void GameController::OnCancelGiftPopup() {
    GameServices::ClosePopup(panelGiftBox, [this] { OnGiftBoxDialogClosed(); });
}

void GameController::OnGiftBoxDialogClosed() {
    if (gameCompleted) {
        ShowLevelCompletedPopup(cacheTotalStar, cacheRewardCoin);
        return;
    }
    ResumeTheGame();
}

void GameController::OnRewardGiftBox() {
    ShowStock();
    if (GlobalData::ChestFull())
        ShowEffectChestFull();
    else
        DisableChestEffect();
}
