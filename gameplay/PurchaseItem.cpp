#include "gameplay/PurchaseItem.h"

#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"

const PurchaseItemList& PurchaseItemList::Catalogue() {
    static const PurchaseItemList catalogue = [] {
        std::optional<std::string> text = engine::Resources::LoadText("iap_products");
        if (!text) return PurchaseItemList{};
        std::string error;
        std::optional<PurchaseItemList> list = JsonRecord::FromJsonText<PurchaseItemList>(*text, &error);
        if (!list) {
            engine::Log::Write("Oops... resource iap_products does not parse: " + error);
            return PurchaseItemList{};
        }
        return *list;
    }();
    return catalogue;
}

std::vector<PurchaseItem> PurchaseItemList::MiniShopItems() {
    std::vector<PurchaseItem> items;
    for (const PurchaseItem& item : Catalogue().purchaseList) {
        if (item.miniShop) items.push_back(item);
    }
    return items;
}
