// The coin shop and the star chest from the game scene: both pause the game and hand back to it.
#include "content/PlayerProgress.h"
#include "engine/Node.h"
#include "gameplay/GameController.h"
#include "gameplay/GameServices.h"
#include "gameplay/PanelGiftChestController.h"
#include "gameplay/PurchaseItem.h"
#include "gameplay/PurchaseItemList.h"
#include "gameplay/ShopMiniController.h"

using namespace engine;

void GameController::OpenShopMini() {
    if (!shopMiniController) {
        ResumeTheGame();
        return;
    }
    StartRoutine(AsyncShopMini());
}

Routine GameController::AsyncShopMini() {
    shopMiniController->Prepare(
        PurchaseItemList::MiniShopItems(),
        [this](const PurchaseItem& item, bool success) { OnBuyItemFinished(item, success); });
    // It scales in once its rows have had a frame to settle.
    co_await WaitSeconds(0.1);
    shopMiniController->Show();
    co_await shopMiniController->Closed();
    ResumeTheGame();
}

void GameController::OnBuyItemFinished(const PurchaseItem&, bool) { ShowStock(); }

void GameController::OnButtonGiftBoxClicked() {
    if (QueueDuringTapGuard([this] { OnButtonGiftBoxClicked(); })) return;
    if (suspendTouchOnMap || !loaded_) return;
    GameServices::PlayButtonClicked();
    StartRoutine(AsyncGiftBoxThenResume());
}

Routine GameController::AsyncGiftBoxThenResume() {
    PauseTheGame();
    co_await AsyncGiftBox();
    ResumeTheGame();
}

Routine GameController::AsyncGiftBox() {
    if (!giftChestController) co_return;
    giftChestController->Open([this] { OnRewardGiftBox(); });
    co_await giftChestController->Closed();
}

void GameController::OnRewardGiftBox() {
    ShowStock();
    if (playerProgress.ChestFull())
        ShowEffectChestFull();
    else
        DisableChestEffect();
}
