#pragma once

#include <memory>

#include "engine/Component.h"
#include "gameplay/PurchaseItem.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

// One row of the coin shop.
class ShopMiniItemDataSource : public engine::Component {
  public:
    engine::Image* imgThumb = nullptr;
    engine::Image* imgSaleOff = nullptr;
    engine::Label* lbAmount = nullptr;
    engine::Label* lbPrice = nullptr;
    // The coin beside a price in coins (hidden for the videos' "Free").
    engine::Image* imgPriceCoin = nullptr;
    engine::Button* buttonBuy = nullptr;
    std::unique_ptr<PurchaseItem> purchaseItem;

    void BindPurchaseItem(const PurchaseItem& item);
};
