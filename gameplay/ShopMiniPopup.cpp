/*
 * Builds the coin shop's card, scrolling list, row template and coin pill, and loads the pictures
 * its rows use. BuildShopMini wires these into a ShopMiniController but makes no rows: it hands
 * over MakeRow, which the controller instantiates for each item. What is built here is a blank
 * row, and binding an item fills in its texts, pictures and price coin. The card and the pill are
 * both left inactive until the controller shows them.
 */
#include <memory>
#include <string>

#include "content/ResourceManager.h"
#include "engine/Node.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/CoinPill.h"
#include "gameplay/GameLayout.h"
#include "gameplay/ShopMiniController.h"
#include "gameplay/ShopPopups.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

namespace {

// One shop row: picture, sale badge, amount and the price button ("BuyItem").
std::unique_ptr<Node> MakeRow() {
    auto row = std::make_unique<Node>("ShopRow");
    auto* rect = row->AddComponent<RectTransform>();
    // The same constants drive the row placement in PrepareData, so the row's size and the spacing
    // of the list change together.
    rect->sizeDelta = {ShopMiniController::DEFAULT_ITEM_WIDTH, ShopMiniController::DEFAULT_ITEM_HEIGHT};
    Image* card = row->AddComponent<Image>();
    card->SetPicture("ui/panel");
    card->SetBorder(60, 60, 60, 60);
    card->borderScale = 0.6f;
    card->color = Color(1, 0.97f, 0.9f, 1);
    auto* data = row->AddComponent<ShopMiniItemDataSource>();
    // This picture remains when an item's thumbnail index is out of range.
    data->imgThumb =
        UiBuilder::AddImage(row.get(), "Thumb", "shop/thumb_coins", {0, 0.5f}, {130, 0}, {180, 180});
    data->imgThumb->raycastTarget = false;
    data->imgSaleOff =
        UiBuilder::AddImage(row.get(), "SaleOff", "shop/sale_20", {0, 1}, {90, -36}, {140, 85});
    data->imgSaleOff->raycastTarget = false;
    Title(row.get(), "Times", "x", 56, ORANGE_EDGE, {0, 0.5f}, {262, -2}, {40, 80});
    data->lbAmount = Title(row.get(), "Amount", "", 72, ORANGE_EDGE, {0, 0.5f}, {370, 0}, {180, 100});
    data->lbAmount->alignment = TextAnchor::MiddleLeft;
    // The caption and the click action are left empty: binding sets the price text, and
    // PrepareData adds the listener that buys the row's item.
    data->buttonBuy = PillButton(row.get(), "BuyItem", "ui/btn_green", "", GREEN_EDGE, {1, 0.5f}, {-160, 0},
                                 {260, 120}, {});
    // Finds the caption by its node name and uses it unchecked, so it relies on PillButton naming
    // that child "Label".
    data->lbPrice = data->buttonBuy->GetNode()->FindChild("Label")->GetComponent<Label>();
    data->imgPriceCoin =
        UiBuilder::AddImage(data->buttonBuy->GetNode(), "PriceCoin", "ui/coin", {0, 0.5f}, {62, 6}, {76, 76});
    data->imgPriceCoin->raycastTarget = false;
    // Hidden until BindPurchaseItem finds a price in coins.
    data->imgPriceCoin->GetNode()->SetActive(false);
    return row;
}

}  // namespace

void ShopPopups::EnsureShopPictures() {
    ResourceManager* resources = ResourceManager::instance;
    if (!resources) return;
    // A filled list is left alone, so repeated calls load nothing twice.
    if (resources->purchaseThumbs.empty()) {
        // The order is the meaning of thumbIndex: 0 is thumb_coins, 1 thumb_hint and 5
        // thumb_hint_video. Inserting a name in the middle would shift the pictures of later
        // items.
        for (const char* name :
             {"thumb_coins", "thumb_hint", "thumb_undo", "thumb_shuffle", "thumb_coins_video",
              "thumb_hint_video", "thumb_undo_video", "thumb_shuffle_video"}) {
            resources->purchaseThumbs.push_back(Texture::Load(std::string("shop/") + name));
        }
    }
    if (resources->saleOffThumbs.empty()) {
        // Indexed by saleOffThumbIndex in the same way, so 2 is sale_hot.
        for (const char* name : {"sale_20", "sale_35", "sale_hot"}) {
            resources->saleOffThumbs.push_back(Texture::Load(std::string("shop/") + name));
        }
    }
}

ShopMiniController* ShopPopups::BuildShopMini(Node* layer, PlayerProgress& playerProgress) {
    EnsureShopPictures();
    // Whole rows at rest: a row cut in half at the bottom read as broken.
    const float view = GameLayout::ShopView(ShopMiniController::DEFAULT_ITEM_HEIGHT,
                                            ShopMiniController::SPACING, ShopMiniController::PADDING);
    // The card's height follows from the list's: the space above it, the visible rows and the
    // space below.
    const float height = GameLayout::SHOP_VIEW_TOP + view + GameLayout::SHOP_VIEW_BOTTOM;
    Node* card = PopupCard(layer, "PanelShopMini", "Shop", {GameLayout::SHOP_CARD_WIDTH, height});
    auto* shop = card->AddComponent<ShopMiniController>(playerProgress);
    shop->cancelable = false;
    shop->rowTemplate = MakeRow;

    // Placed from the card's bottom edge by half its own height, so the view's lower edge rests
    // SHOP_VIEW_BOTTOM above it.
    Node* viewport = UiBuilder::AddPanel(card, "ScrollView", {0.5f, 0},
                                         {0, GameLayout::SHOP_VIEW_BOTTOM + view / 2}, {900, view});
    // Fully transparent, so it adds nothing visible over the card.
    viewport->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    viewport->AddComponent<RectMask>();
    shop->scrollView = viewport->AddComponent<ScrollView>();
    // Pinned and pivoted at the top, so it grows downwards when PrepareData replaces the
    // provisional height of 100 with the real one.
    Node* content = UiBuilder::AddPanel(viewport, "Content", {0.5f, 1}, {0, 0}, {900, 100}, {0.5f, 1});
    shop->scrollViewContent = content->GetComponent<RectTransform>();
    shop->scrollView->content = shop->scrollViewContent;

    UiBuilder::AddButton(card, RoundButtonDef("ButtonShopMiniClose", "ui/round_grey", "ui/ic_close",
                                              GameLayout::CLOSE_BUTTON_INSET,
                                              [shop] { shop->OnButtonShopMiniCloseClicked(); }));
    card->SetActive(false);

    // A child of the layer rather than of the card, so neither the card's scale nor its active
    // flag affects it; the controller has to show and hide it itself.
    shop->coinPill = UiBuilder::AddPanel(layer, "ShopMiniCoin", GameLayout::SHOP_COIN);
    shop->labelCoin = CoinPill(shop->coinPill, "Coins", {0.5f, 0.5f}, {0, 0}, PlayerCoins(playerProgress));
    shop->coinPill->SetActive(false);
    return shop;
}
