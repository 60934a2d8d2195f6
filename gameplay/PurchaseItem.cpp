#include "gameplay/PurchaseItem.h"
#include "gameplay/PurchaseItemList.h"

#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
PurchaseItemList ReadCatalogue() {
    std::optional<std::string> text = engine::Resources::LoadText("iap_products");
    if (!text) return PurchaseItemList{};
    std::string error;
    std::optional<PurchaseItemList> list = JsonRecord::FromJsonText<PurchaseItemList>(*text, &error);
    if (!list) {
        engine::Log::Write("Oops... resource iap_products does not parse: " + error);
        return PurchaseItemList{};
    }
    return *list;
}
}  // namespace

// Read once per resource folder: the shop opens often, the catalogue never changes under a run,
// but a run that points the resources elsewhere (tools, tests) must not see the old folder's.
const PurchaseItemList& PurchaseItemList::Catalogue() {
    static std::string readFrom;
    static PurchaseItemList catalogue;
    static bool read = false;
    if (!read || readFrom != engine::Resources::Root()) {
        catalogue = ReadCatalogue();
        readFrom = engine::Resources::Root();
        read = true;
    }
    return catalogue;
}

std::vector<PurchaseItem> PurchaseItemList::MiniShopItems() {
    std::vector<PurchaseItem> items;
    for (const PurchaseItem& item : Catalogue().purchaseList) {
        if (item.miniShop) items.push_back(item);
    }
    return items;
}
