#include "menus/PanelDailyChestController.h"
// The daily-return parts live beside the daily chest; built here so they always compile.
#include "menus/DailyReturnItem.h"
#include "menus/PanelDailyReturnController.h"

#include <string>

#include "content/Constant.h"
#include "content/GlobalData.h"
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
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/PopupController.h"

using namespace engine;
using namespace MenuUi;

namespace {

void ScaleIn(Node* node) {
    if (node) Tween::Scale(node, {1, 1}, 0.2f);
}

}  // namespace

// The daily chest: three chests that wait at scale 0 for the entrance, a dimmed backdrop at
// alpha 0, and the collect buttons and coin counter hidden until a chest opens.
PanelDailyChestController* PanelDailyChestController::Build(Node* layer, Label* mainCoins) {
    Node* panel = UiBuilder::AddStretched(layer, "PanelDailyChest");
    auto* d = panel->AddComponent<PanelDailyChestController>();
    d->arrayBonus = {50, 100, 150, 200, 300};
    d->imgBackground = panel->AddComponent<Image>();
    d->imgBackground->color = Color(0, 0, 0, 0);

    Node* title = UiBuilder::AddPanel(panel, "Title", {0.5f, 0.5f}, {0, 520}, {1000, 220});
    title->AddComponent<Image>()->SetPicture("ui/ribbon");
    Title(title, "Label", "Daily chest", 76, RED_EDGE, {0.5f, 0.5f}, {0, 28}, {700, 120});
    Text(panel, "Hint", "Pick a chest and watch a video to open it", 44, WHITE, {0.5f, 0.5f}, {0, 330},
         {900, 70});
    title->localScale = {0, 0};
    d->panelTitle = title;

    DailyChestItem** chests[] = {&d->leftChest, &d->centerChest, &d->rightChest};
    const auto openPicture = Texture::Load("ui/chest_open");
    for (int i = 0; i < 3; ++i) {
        // The prize's resting place is given in a 192-unit chest; the holder draws it larger.
        Node* holder = UiBuilder::AddPanel(panel, "Chest Holder", {0.5f, 0.5f},
                                           {static_cast<float>(i - 1) * 330, 40}, {192, 192});
        holder->localScale = {1.5f, 1.5f};
        Button* b =
            UiBuilder::AddButton(holder, "Chest", "ui/chest_closed", {0.5f, 0.5f}, {0, 0}, {192, 192});
        Node* node = b->GetNode();
        auto* item = node->AddComponent<DailyChestItem>();
        item->chestOpen = openPicture;
        item->imgBackground = node->GetComponent<Image>();
        Image* play = UiBuilder::AddImage(node, "Play", "ui/round_green", {0.5f, 0}, {0, 6}, {72, 76});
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
        node->localScale = {0, 0};
        *chests[i] = item;
        b->AddListener([d, node] { d->OnChestClicked(node); });
    }

    Image* coinPanel = Pill(panel, "PanelCoin", "ui/btn_orange", {0.5f, 0.5f}, {60, -260}, {300, 100});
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
    d->lbMainCoin = mainCoins;

    d->btnCollect = PillButton(panel, "ButtonCollect", "ui/btn_blue", "Collect", BLUE_EDGE, {0.5f, 0.5f},
                               {-230, -460}, {400, 150}, [d] { d->OnButtonCollectClicked(); });
    d->btnCollectDouble =
        PillButton(panel, "ButtonCollectDouble", "ui/btn_green", "x2 Video", GREEN_EDGE, {0.5f, 0.5f},
                   {230, -460}, {400, 150}, [d] { d->OnButtonCollectDoubleClicked(); });
    d->btnCollect->GetNode()->SetActive(false);
    d->btnCollectDouble->GetNode()->SetActive(false);
    d->btnClose = RoundButton(panel, "ButtonClose", "ui/round_grey", "ui/ic_close", {0.5f, 0.5f}, {420, 680},
                              120, [d] { d->OnButtonCloseClicked(); });
    d->btnClose->GetNode()->localScale = {0, 0};
    panel->SetActive(false);
    return d;
}

void PanelDailyChestController::OnDestroy() { closed_.Fire(); }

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
    Image* source = imgCoin;
    Node* coin = GetNode()->CreateChild("Flying Coin");
    auto* rect = coin->AddComponent<RectTransform>();
    rect->Place({0.5f, 0.5f}, {0, 0},
                imgCoin->GetNode()->GetComponent<RectTransform>()
                    ? imgCoin->GetNode()->GetComponent<RectTransform>()->Size()
                    : Vector2{96, 96});
    auto* image = coin->AddComponent<Image>();
    if (source) image->texture = source->texture;
    image->raycastTarget = false;
    // The layout owns UI positions; move through the anchored position in the panel's space.
    const Vector2 from = GetNode()->InverseTransformPoint(cacheOpenChest->GetNode()->WorldPosition());
    const Vector2 to = GetNode()->InverseTransformPoint(imgCoin->GetNode()->WorldPosition());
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
