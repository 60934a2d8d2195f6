/*
 * Drives the mini shop and the gift chest popup directly on a bare canvas, without a game scene,
 * both over the same playerProgress. The shop tests hand PrepareData a list of items and a
 * callback, buy through the rows it made, and compare the coins, the boosters and what the
 * callback was told. The chest test changes the star and chest totals and calls PrepareGiftChest
 * after each change, before it looks at the labels, the bar and the button again.
 */
#include "../menus/MenuTestSupport.h"
#include "content/Constant.h"
#include "content/ResourceManager.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/PanelGiftChestController.h"
#include "gameplay/PurchaseItem.h"
#include "gameplay/PurchaseItemList.h"
#include "gameplay/ShopMiniController.h"
#include "gameplay/ShopPopups.h"

namespace {

// The price goes in twice, as text and as a number. Tests that need a video item or particular
// pictures start from this one and override those fields.
PurchaseItem CoinItem(int32_t bonusKind, int32_t price, int32_t amount) {
    PurchaseItem item;
    item.priceText = std::to_string(price);
    item.purchaseKind = PurchaseItem::PURCHASE_KIND_COIN;
    item.coinPrice = price;
    item.miniShop = true;
    item.bonusKind = bonusKind;
    item.rewardAmount = amount;
    return item;
}

class ShopTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        LoadLikeStartUp();
        // ResourceManager::instance supplies the pictures that the row test compares against, so
        // the component is put on the kept root before either popup is built.
        engine::Node* kept = engine::Scenes::KeptRoot()->CreateChild("Resources");
        kept->AddComponent<ResourceManager>();
        canvas = engine::UiBuilder::AddCanvas(engine.Root(), "Canvas");
        shop = ShopPopups::BuildShopMini(canvas, playerProgress);
        gift = ShopPopups::BuildGiftChest(canvas, playerProgress);
        engine.Step();
    }

    engine::Node* canvas = nullptr;
    ShopMiniController* shop = nullptr;
    PanelGiftChestController* gift = nullptr;
};

}  // namespace

TEST_F(ShopTest, RowsAreLaidOutOnceAndReusedScrolledToTheTop) {
    const std::vector<PurchaseItem> items = {CoinItem(2, 150, 3), CoinItem(3, 150, 3), CoinItem(4, 400, 10)};
    int calls = 0;
    shop->PrepareData(items, [&](const PurchaseItem&, bool) { ++calls; });
    ASSERT_EQ(shop->rows.size(), 3u);
    EXPECT_FLOAT_EQ(shop->scrollViewContent->Height(), 820);
    // Rows start at -32 and are 264 apart: 32 + 2 * 264 = 560. That leaves 260 of the content's
    // 820 below the last position.
    const float ys[] = {-32, -296, -560};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(shop->rows[i]->GetNode()->GetComponent<engine::RectTransform>()->anchoredPosition.y,
                        ys[i]);
    }
    EXPECT_EQ(shop->labelCoin->text, "300");

    // Both the scroll offset and the shown balance are made stale first, so the second PrepareData
    // has to move the content back to 0 and read the coins again.
    shop->scrollViewContent->anchoredPosition = {0, 400};
    playerProgress.Config().totalCoin = 77;
    shop->PrepareData(PurchaseItemList::MiniShopItems(), [](const PurchaseItem&, bool) {});
    EXPECT_EQ(shop->rows.size(), 3u);
    EXPECT_FLOAT_EQ(shop->scrollViewContent->anchoredPosition.y, 0);
    EXPECT_EQ(shop->labelCoin->text, "77");
}

TEST_F(ShopTest, CoinItemsCostTheirPriceAndRefuseWhenCoinsRunShort) {
    std::vector<std::pair<int32_t, bool>> reported;
    // The player starts with 300 coins: the first item takes 300 - 300 = 0, after which the
    // second, at 150, cannot be paid for.
    shop->PrepareData({CoinItem(PurchaseItem::PURCHASE_BONUS_UNDO, 300, 3),
                       CoinItem(PurchaseItem::PURCHASE_BONUS_HINT, 150, 3)},
                      [&](const PurchaseItem& item, bool ok) { reported.emplace_back(item.bonusKind, ok); });
    const int32_t undos = playerProgress.Config().totalUndo;

    // Exactly the balance buys it and leaves nothing.
    shop->BuyItem(shop->rows[0]);
    EXPECT_EQ(playerProgress.Config().totalCoin, 0);
    // Read back from disk, so the purchase has to be saved and not just changed in memory.
    EXPECT_EQ(RecordOnDisk().totalUndo, undos + 3);
    EXPECT_EQ(shop->labelCoin->text, "0");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, PurchaseItem::PURCHASE_BONUS_UNDO);

    const int32_t hints = playerProgress.Config().totalHint;
    // A refusal does not call the callback with false; it does not call it at all, so the list
    // keeps its single entry.
    shop->BuyItem(shop->rows[1]);
    EXPECT_EQ(playerProgress.Config().totalHint, hints);
    EXPECT_EQ(reported.size(), 1u);

    // A row without an item only logs.
    ShopMiniItemDataSource empty;
    shop->BuyItem(&empty);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(ShopTest, VideoItemsWithoutAVideoGrantNothing) {
    // The price is 0, so a lack of coins cannot be what stops this item. Had it been granted, the
    // balance would read 300 + 100 = 400.
    PurchaseItem video = CoinItem(PurchaseItem::PURCHASE_BONUS_COIN, 0, 100);
    video.purchaseKind = PurchaseItem::PURCHASE_KIND_VIDEO_REWARD;
    int calls = 0;
    shop->PrepareData({video}, [&](const PurchaseItem&, bool) { ++calls; });
    shop->BuyItem(shop->rows[0]);
    EXPECT_EQ(playerProgress.Config().totalCoin, 300);
    EXPECT_EQ(calls, 0);
    // The item must not stay cached once the request has come to nothing.
    EXPECT_FALSE(shop->cachePurchaseItem);
}

TEST_F(ShopTest, RowPicturesComeFromTheCatalogueIndexesWithinRange) {
    PurchaseItem item = CoinItem(2, 150, 3);
    // One index past the end and one below the start. The two pictures answer differently: the
    // thumbnail keeps a texture, while the sale picture's node is switched off.
    item.thumbIndex = 99;
    item.saleOffThumbIndex = -1;
    shop->PrepareData({item}, {});
    ShopMiniItemDataSource* row = shop->rows[0];
    EXPECT_NE(row->imgThumb->texture, nullptr);  // the row's own picture stays
    EXPECT_FALSE(row->imgSaleOff->GetNode()->ActiveSelf());
    item.thumbIndex = 1;
    item.saleOffThumbIndex = 0;
    // The same row is bound again, so binding has to switch the sale picture back on as well as
    // off.
    row->BindPurchaseItem(item);
    EXPECT_EQ(row->imgThumb->texture, ResourceManager::instance->purchaseThumbs[1]);
    EXPECT_TRUE(row->imgSaleOff->GetNode()->ActiveSelf());
    EXPECT_EQ(row->lbAmount->text, "3");
    EXPECT_EQ(row->lbPrice->text, "150");
}

TEST_F(ShopTest, TheShippedCatalogueOffersBoostersForCoinsAndVideos) {
    const auto items = PurchaseItemList::MiniShopItems();
    ASSERT_FALSE(items.empty());
    bool coin = false, video = false;
    for (const PurchaseItem& item : items) {
        coin |= item.purchaseKind == PurchaseItem::PURCHASE_KIND_COIN;
        video |= item.purchaseKind == PurchaseItem::PURCHASE_KIND_VIDEO_REWARD;
        // A row given an index out of range quietly keeps its own picture, so a wrong thumbIndex
        // in the catalogue would not show up as an error when bound.
        EXPECT_TRUE(item.thumbIndex >= 0 && item.thumbIndex < 8) << item.priceText;
    }
    EXPECT_TRUE(coin);
    EXPECT_TRUE(video);
}

TEST_F(ShopTest, GiftChestShowsTheNextChestItsPrizesAndItsProgress) {
    ChestRewardDataList table;
    ChestReward first;
    first.title = "Bronze chest";
    first.totalStar = 10;
    // A prize of nothing is not listed.
    first.rewardBonus = {{RewardBonus::BONUS_KIND_COIN, 50},
                         {RewardBonus::BONUS_KIND_UNDO, 0},
                         {RewardBonus::BONUS_KIND_HINT, 2}};
    ChestReward second = first;
    second.title = "Silver chest";
    // totalStar is a running total, not the cost of one chest: the second chest needs 25 - 10 = 15
    // stars beyond the first.
    second.totalStar = 25;
    second.rewardBonus = {{RewardBonus::BONUS_KIND_SHUFFLE, 3}};
    table.chestRewards = {first, second};
    playerProgress.chestRewardDataList = std::make_shared<ChestRewardDataList>(table);
    playerProgress.Config().totalStar = 5;

    gift->PrepareGiftChest();
    EXPECT_EQ(gift->lbTitle->text, "BRONZE CHEST");
    EXPECT_EQ(gift->lbMessage->text, Constant::MESSAGE_ONPROGRESS_CHEST);
    const std::vector<RewardBonus> listed = gift->ShownRewards();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].bonusKind, RewardBonus::BONUS_KIND_COIN);
    EXPECT_EQ(listed[0].amount, 50);
    EXPECT_EQ(listed[1].bonusKind, RewardBonus::BONUS_KIND_HINT);
    EXPECT_EQ(listed[1].amount, 2);
    EXPECT_EQ(gift->panelRewards->ChildCount(), 3u) << "the coin, its amount and the hint's disc";
    EXPECT_EQ(gift->lbProgress->text, "5 / 10");
    // The fill at its widest is 12 narrower than the bar, so 5 of 10 stars should give half of
    // that width, not half of the bar's.
    const float full = gift->panelProgressBar->Width() - 12;
    EXPECT_NEAR(gift->imgProgress->Width(), full * 0.5f, 0.01f);

    // Not full: Open cannot be pressed, and a call anyway asks for no video and pays nothing.
    EXPECT_FALSE(gift->buttonWatchAd->Interactable());
    gift->OnButtonWatchAdClicked();
    EXPECT_EQ(playerProgress.Config().totalChest, 0);

    playerProgress.Config().totalStar = 10;
    gift->PrepareGiftChest();
    EXPECT_EQ(gift->lbMessage->text, Constant::MESSAGE_FULL_CHEST);
    EXPECT_EQ(gift->lbProgress->text, "10 / 10");
    EXPECT_NEAR(gift->imgProgress->Width(), full, 0.01f);
    EXPECT_TRUE(gift->buttonWatchAd->Interactable());

    // The next chest counts from the one before it.
    playerProgress.Config().totalChest = 1;
    // With one chest opened, progress is measured from its threshold: 13 - 10 = 3 stars out of 25
    // - 10 = 15. That is short of full, so the button is disabled again.
    playerProgress.Config().totalStar = 13;
    gift->PrepareGiftChest();
    EXPECT_EQ(gift->lbProgress->text, "3 / 15");
    ASSERT_EQ(gift->ShownRewards().size(), 1u);
    EXPECT_FALSE(gift->buttonWatchAd->Interactable());

    // Past the table's end there is nothing left to open.
    playerProgress.Config().totalChest = 2;
    gift->PrepareGiftChest();
    EXPECT_EQ(gift->lbMessage->text, PanelGiftChestController::MESSAGE_ALL_OPENED);
    // The button's node is hidden here, whereas for a chest that is not yet full the button is
    // only made not interactable.
    EXPECT_FALSE(gift->buttonWatchAd->GetNode()->ActiveSelf());
    EXPECT_TRUE(gift->ShownRewards().empty());
}
