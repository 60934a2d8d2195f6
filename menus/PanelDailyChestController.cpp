#include "menus/PanelDailyChestController.h"
// The daily-return parts live beside the daily chest; built here so they always compile.
#include "menus/PanelDailyReturnController.h"

#include <string>

#include "content/Constant.h"
#include "content/GlobalData.h"
#include "core/Util.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiTweens.h"
#include "menus/MenuServices.h"
#include "menus/PopupController.h"

using namespace engine;

namespace {

void ScaleIn(Node* node) {
    if (node) Tween::Scale(node, {1, 1}, 0.2f);
}

}  // namespace

void DailyChestItem::OpenChest(int32_t numberOfCoin) { StartRoutine(AsyncOpenChest(numberOfCoin)); }

Routine DailyChestItem::AsyncOpenChest(int32_t numberOfCoin) {
    co_await WaitFrameDuration();
    if (lbAmount) lbAmount->text = "x" + std::to_string(numberOfCoin);
    // The open chest takes the closed one's box: our pictures share one size and aspect.
    if (imgBackground && chestOpen) imgBackground->texture = chestOpen;
    if (imgPlay) imgPlay->GetNode()->SetActive(false);
    if (!imgBagged) co_return;
    if (auto* rect = imgBagged->GetComponent<RectTransform>()) {
        UiTweens::AnchoredMove(rect, {targetPositionX, targetPositionY}, 0.2f, Ease::OutCubic);
    }
    if (auto* group = imgBagged->GetComponent<CanvasGroup>()) UiTweens::GroupFade(group, 1, 0.2f);
}

void PanelDailyChestController::ShowDailyChest() { StartRoutine(AsyncShowDailyChest()); }

Routine PanelDailyChestController::AsyncShowDailyChest() {
    co_await WaitFrameDuration();
    if (imgBackground) UiTweens::Fade(imgBackground, 0.8f, 0.3f);
    co_await WaitSeconds(0.15);
    for (DailyChestItem* chest : {leftChest, centerChest, rightChest}) {
        if (chest) ScaleIn(chest->GetNode());
    }
    ScaleIn(panelTitle);
    if (btnClose) ScaleIn(btnClose->GetNode());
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
    NodeRef self = GetNode()->Ref();
    const bool playing = MenuServices::ShowRewardVideo([this, self](bool success) {
        if (self.Get()) StartRoutine(AsyncRewardCompleted(success));
    });
    if (!playing) MenuServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
}

Routine PanelDailyChestController::AsyncRewardCompleted(bool success) {
    co_await WaitFrameDuration();
    if (!success || !cacheOpenChest || arrayBonus.empty()) co_return;
    const int32_t p = Util::Next(static_cast<int32_t>(arrayBonus.size()));
    rewardAmount = arrayBonus[static_cast<size_t>(p)];
    cacheOpenChest->OpenChest(rewardAmount);
    if (btnCollect) btnCollect->GetNode()->SetActive(true);
    if (btnCollectDouble) btnCollectDouble->GetNode()->SetActive(true);
    if (panelCoin) panelCoin->SetActive(true);
    if (lbCoin) lbCoin->text = std::to_string(GlobalData::gameConfig->totalCoin);
}

void PanelDailyChestController::OnButtonCollectClicked() {
    MenuServices::PlayButtonClicked();
    if (suspendOnAnimate || rewardAmount <= 0) return;
    Collect();
}

void PanelDailyChestController::Collect() {
    suspendOnAnimate = true;
    if (btnCollect) btnCollect->SetInteractable(false);
    if (btnCollectDouble) btnCollectDouble->SetInteractable(false);
    GlobalData::CollectDailyChest(rewardAmount);
    MenuServices::PlayRewardCollected();
    StartRoutine(AsyncCollect());
}

Routine PanelDailyChestController::AsyncCollect() {
    co_await WaitFrameDuration();
    SpawCoin();
    co_await WaitSeconds(0.1);
    SpawCoin();
    co_await WaitSeconds(0.15);
    SpawCoin();
    co_await WaitSeconds(0.2);
    SpawCoin();
    co_await WaitSeconds(0.2);
    SpawCoin();
    const std::string total = std::to_string(GlobalData::gameConfig->totalCoin);
    if (lbCoin) lbCoin->text = total;
    if (lbMainCoin) lbMainCoin->text = total;
    co_await WaitSeconds(0.75);
    GetNode()->Destroy();
}

void PanelDailyChestController::SpawCoin() {
    if (!imgCoin || !cacheOpenChest) return;
    auto* source = imgCoin->GetComponent<Image>();
    Node* coin = GetNode()->CreateChild("Flying Coin");
    auto* rect = coin->AddComponent<RectTransform>();
    rect->Place({0.5f, 0.5f}, {0, 0},
                imgCoin->GetComponent<RectTransform>() ? imgCoin->GetComponent<RectTransform>()->Size()
                                                       : Vector2{96, 96});
    auto* image = coin->AddComponent<Image>();
    if (source) image->texture = source->texture;
    image->raycastTarget = false;
    // The layout owns UI positions; move through the anchored position in the panel's space.
    const Vector2 from = GetNode()->InverseTransformPoint(cacheOpenChest->GetNode()->WorldPosition());
    const Vector2 to = GetNode()->InverseTransformPoint(imgCoin->WorldPosition());
    rect->anchoredPosition = from;
    NodeRef ref = coin->Ref();
    UiTweens::AnchoredMove(rect, to, 0.3f, Ease::OutSine).OnComplete([ref] {
        if (Node* n = ref.Get()) n->Destroy();
    });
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
    if (!success || suspendOnAnimate) return;
    rewardAmount *= 2;
    Collect();
}

void PanelDailyChestController::OnButtonCloseClicked() {
    MenuServices::PlayButtonClicked();
    GetNode()->Destroy();
}

void PanelDailyChestController::OnKey(const std::string& name) {
    if (name != "Escape" || EventSystem::KeyTaken() || PopupController::BlocksBack()) return;
    if (!btnClose || !btnClose->GetNode()->ActiveInHierarchy() || !UiFocus::IsReachable(btnClose->GetNode()))
        return;
    EventSystem::TakeKey();
    btnClose->Click();
}
