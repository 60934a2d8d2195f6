#pragma once

#include <vector>

#include "core/Json.h"
#include "gameplay/PurchaseItem.h"

// The shop catalogue, in display order.
struct PurchaseItemList {
    std::vector<PurchaseItem> purchaseList;

    // "iap_products", read once per run; empty, with one log line, when it is missing or broken.
    static const PurchaseItemList& Catalogue();
    // The items the in-game coin shop offers, in catalogue order.
    static std::vector<PurchaseItem> MiniShopItems();
};
TESSERA_JSON_RECORD(PurchaseItemList, purchaseList)
