/*
 * Runs the coin shop: lays out its rows, takes payment in coins or by rewarded video, and adds the
 * reward to the player's record. Prepare switches the card on and PrepareData builds the rows on
 * the first filled call, each buy button leading to BuyItem. A coin purchase finishes there, while
 * a video purchase parks the item in cachePurchaseItem until OnVideoFinished picks it up. Both
 * paths update the record, refresh the coin count, report to saveCallback and then celebrate. The
 * coin pill lives outside the card, so it is shown and hidden separately.
 */
#include "gameplay/ShopMiniController.h"

#include "gameplay/ShopPopups.h"

#include <algorithm>
#include <limits>
#include <string>

#include "content/Constant.h"
#include "content/PlayerProgress.h"
#include "content/ResourceManager.h"
#include "content/RewardBonus.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "ui_kit/CoinCounter.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/RewardMoment.h"

using namespace engine;

namespace {

// How far a price in coins moves right to leave room for its coin.
constexpr float PRICE_SHIFT = 34;

// Tests the sign before the cast to size_t, so the catalogue's default of -1 is plainly out of
// range.
template <typename List>
bool InRange(const List& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Sums in 64 bits so the addition cannot overflow, then clamps: 2,147,483,600 plus 100 stops at
// 2,147,483,647, and 5 plus -8 stops at 0.
void AddCapped(int32_t& count, int32_t amount) {
    const int64_t sum = static_cast<int64_t>(count) + amount;
    count = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void ShopMiniItemDataSource::BindPurchaseItem(const PurchaseItem& item) {
    // The row keeps its own copy, which BuyItem later reads, so it does not depend on the list it
    // was bound from.
    purchaseItem = std::make_unique<PurchaseItem>(item);
    ResourceManager* resources = ResourceManager::instance;
    // With a bad index the thumbnail keeps the picture the row was built with, whereas the sale
    // badge below is hidden.
    if (imgThumb && resources && InRange(resources->purchaseThumbs, item.thumbIndex)) {
        imgThumb->texture = resources->purchaseThumbs[static_cast<size_t>(item.thumbIndex)];
    }
    if (imgSaleOff) {
        const bool sale = resources && InRange(resources->saleOffThumbs, item.saleOffThumbIndex);
        imgSaleOff->GetNode()->SetActive(sale);
        if (sale) imgSaleOff->texture = resources->saleOffThumbs[static_cast<size_t>(item.saleOffThumbIndex)];
    }
    if (lbAmount) lbAmount->text = std::to_string(item.rewardAmount);
    if (lbPrice) lbPrice->text = item.priceText;
    // A price in coins carries the coin, as the more-boosters offer's does; the text makes room.
    const bool coins = item.purchaseKind == PurchaseItem::PURCHASE_KIND_COIN;
    if (imgPriceCoin) imgPriceCoin->GetNode()->SetActive(coins);
    // The zero matters as much as the shift: it puts the text back in place for a price without a
    // coin.
    if (auto* price = lbPrice ? lbPrice->GetNode()->GetComponent<RectTransform>() : nullptr)
        price->anchoredPosition.x = coins ? PRICE_SHIFT : 0;
}

// Changes only the record it is given; callers follow it with UpdateGameConfig. An unknown kind
// leaves the record as it was.
bool ShopMiniController::GrantReward(GameConfig& config, int32_t bonusKind, int32_t amount) {
    switch (bonusKind) {
        case PurchaseItem::PURCHASE_BONUS_COIN:
            AddCapped(config.totalCoin, amount);
            return true;
        case PurchaseItem::PURCHASE_BONUS_HINT:
            AddCapped(config.totalHint, amount);
            return true;
        case PurchaseItem::PURCHASE_BONUS_UNDO:
            AddCapped(config.totalUndo, amount);
            return true;
        case PurchaseItem::PURCHASE_BONUS_SHUFFLE:
            AddCapped(config.totalShuffle, amount);
            return true;
        default:
            return false;
    }
}

void ShopMiniController::PrepareData(const std::vector<PurchaseItem>& items, SaveCallback action) {
    saveCallback = std::move(action);
    // The pictures must be loaded before rows are bound, because BindPurchaseItem looks them up by
    // index.
    ShopPopups::EnsureShopPictures();
    // Once a filled list has been laid out, later calls skip this block and their items are
    // ignored; an empty list leaves it open for the next call.
    if (arrayPurchaseItem.empty() && scrollViewContent && rowTemplate) {
        arrayPurchaseItem = items;
        const float n = static_cast<float>(items.size());
        // Three items need 3 × 228 + 2 × 36 + 2 × 32 = 820. The empty list is handled apart
        // because n - 1 would count a gap of -1.
        const float height =
            items.empty() ? 2 * PADDING : n * DEFAULT_ITEM_HEIGHT + (n - 1) * SPACING + 2 * PADDING;
        scrollViewContent->SetHeight(height);
        const float width = scrollViewContent->Width();
        for (size_t i = 0; i < items.size(); ++i) {
            Node* rowNode = Instantiate(rowTemplate, scrollViewContent->GetNode());
            auto* rect = rowNode->GetComponent<RectTransform>();
            if (rect) {
                // Rows hang from the content's top left corner with y going down: in a content 900
                // wide, row 0 is at (38, -32) and row 1 at (38, -296).
                rect->anchorMin = rect->anchorMax = {0, 1};
                rect->pivot = {0, 1};
                rect->anchoredPosition = {
                    (width - DEFAULT_ITEM_WIDTH) * 0.5f,
                    -(PADDING + static_cast<float>(i) * (DEFAULT_ITEM_HEIGHT + SPACING))};
            }
            auto* row = rowNode->GetComponent<ShopMiniItemDataSource>();
            if (!row) continue;
            row->BindPurchaseItem(items[i]);
            rows.push_back(row);
            if (row->buttonBuy) row->buttonBuy->AddListener([this, row] { BuyItem(row); });
        }
    }
    if (scrollView) {
        scrollView->StopMovement();
        scrollView->ScrollToTop();
        // Scrolling stays off until AsyncEnableScroll turns it back on half a second later, so the
        // list opens resting at its top.
        scrollView->SetEnabled(false);
    }
    if (scrollViewContent) scrollViewContent->anchoredPosition = {0, 0};
    UpdateShopMiniLabelCoin();
    StartRoutine(AsyncEnableScroll());
}

void ShopMiniController::Prepare(const std::vector<PurchaseItem>& items, SaveCallback action) {
    // The card is built inactive, so it is switched on before PrepareData starts a routine on it.
    GetNode()->SetActive(true);
    PrepareData(items, std::move(action));
}

void ShopMiniController::OnButtonShopMiniCloseClicked() {
    MenuServices::PlayButtonClicked();
    HideCoins();
    Close();
}

void ShopMiniController::OnShowCompleted() {
    if (!coinPill) return;
    coinPill->SetActive(true);
    UpdateShopMiniLabelCoin();
    coinPill->localScale = {0, 0};
    Tween::Scale(coinPill, {1, 1}, 0.3f, Ease::OutBack);
}

void ShopMiniController::HideCoins() {
    if (!coinPill || !coinPill->ActiveSelf()) return;
    Node* pill = coinPill;
    // Stops a pop-in that may still be running, which would otherwise pull the scale the other
    // way.
    Tween::KillAll(pill);
    Tween::Scale(pill, {0, 0}, 0.3f, Ease::InBack).OnComplete([pill] { pill->SetActive(false); });
}

void ShopMiniController::OnCloseCompleted() {
    // Switches the pill off whatever state its shrinking tween is in, which also covers a closing
    // that did not go through the close button.
    if (coinPill) coinPill->SetActive(false);
}

void ShopMiniController::Celebrate(ShopMiniItemDataSource* row, const PurchaseItem& item) {
    Node* layer = GetNode()->Parent();
    // Without a row or its button, the reward starts from the shop card itself.
    Node* from = row && row->buttonBuy ? row->buttonBuy->GetNode() : GetNode();
    Node* coin = labelCoin && labelCoin->GetNode()->Parent()
                     ? labelCoin->GetNode()->Parent()->FindChild("Coin")
                     : nullptr;
    const RewardBonus prize{.bonusKind = item.bonusKind, .amount = item.rewardAmount};
    // The coin is passed as the target only while the pill is showing; otherwise the target is
    // null.
    RewardMoment::Play(layer, from, {prize}, coinPill && coinPill->ActiveSelf() ? coin : nullptr);
}

Routine ShopMiniController::AsyncEnableScroll() {
    co_await WaitSeconds(0.5);
    if (scrollView) scrollView->SetEnabled(true);
}

void ShopMiniController::UpdateShopMiniLabelCoin() {
    if (auto* counter = labelCoin ? labelCoin->GetNode()->GetComponent<CoinCounter>() : nullptr)
        counter->Refresh();
}

void ShopMiniController::BuyItem(ShopMiniItemDataSource* row) {
    MenuServices::PlayButtonClicked();
    if (!row || !row->purchaseItem) {
        Log::Write("... SOMETHING WRONG!!!");
        return;
    }
    // A copy, so the purchase stays the same through the callbacks below even if the row is bound
    // again.
    const PurchaseItem item = *row->purchaseItem;
    GameConfig& config = playerProgress.Config();
    if (item.purchaseKind == PurchaseItem::PURCHASE_KIND_COIN) {
        // A price equal to the balance passes and leaves 0; anything dearer stops here with
        // nothing charged.
        if (config.totalCoin < item.coinPrice) {
            MenuServices::ShowToastDialog(Constant::ERROR_NOT_ENOUGH_COIN, 2);
            return;
        }
        config.totalCoin -= item.coinPrice;
        if (item.bonusKind != PurchaseItem::PURCHASE_BONUS_COIN)
            GrantReward(config, item.bonusKind, item.rewardAmount);
        playerProgress.UpdateGameConfig();
        UpdateShopMiniLabelCoin();
        MenuServices::PlayRewardCollected();
        if (saveCallback) saveCallback(item, true);
        Celebrate(row, item);
        return;
    }
    if (item.purchaseKind == PurchaseItem::PURCHASE_KIND_VIDEO_REWARD) {
        // One video at a time: the video covers the screen, and its answer is for this item only.
        if (cachePurchaseItem) return;
        // Parked before the video is requested, since the callback takes the item from here.
        cachePurchaseItem = std::make_unique<PurchaseItem>(item);
        cacheRow_ = row;
        // The answer may come after the shop's node is gone, so the callback checks this reference
        // before it touches the popup.
        NodeRef self = GetNode()->Ref();
        const bool playing = MenuServices::ShowRewardVideo([this, self](bool success) {
            if (self.Get()) OnVideoFinished(success);
        });
        if (!playing) {
            // Frees the slot again; otherwise the check above would turn down later video
            // purchases.
            cachePurchaseItem.reset();
            MenuServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
        }
        return;
    }
    // Kinds other than coin and video, including the default 0, end here with nothing charged or
    // granted.
    Log::Write("... SOMETHING WRONG - UNIMPLEMENT PURCHASE!!!");
}

void ShopMiniController::OnVideoFinished(bool success) {
    // Moving the item out empties the slot whether or not the video succeeded, so another one can
    // be started.
    std::unique_ptr<PurchaseItem> item = std::move(cachePurchaseItem);
    if (!success || !item || !saveCallback) return;
    MenuServices::PlayRewardCollected();
    GrantReward(playerProgress.Config(), item->bonusKind, item->rewardAmount);
    playerProgress.UpdateGameConfig();
    UpdateShopMiniLabelCoin();
    saveCallback(*item, true);
    // A shop closed during the video still grants the reward and skips only the celebration.
    if (IsOpen()) Celebrate(cacheRow_, *item);
}
