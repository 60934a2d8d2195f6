/*
 * Describes one thing the shop sells: how it is paid for, what it grants and which pictures its
 * row shows.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/Json.h"

// One item of the shop catalogue "iap_products".
struct PurchaseItem {
    static constexpr int32_t PURCHASE_KIND_COIN = 1001;
    static constexpr int32_t PURCHASE_KIND_VIDEO_REWARD = 1002;
    static constexpr int32_t PURCHASE_BONUS_COIN = 1;
    static constexpr int32_t PURCHASE_BONUS_HINT = 2;
    static constexpr int32_t PURCHASE_BONUS_UNDO = 3;
    static constexpr int32_t PURCHASE_BONUS_SHUFFLE = 4;

    std::string priceText;
    int32_t purchaseKind = 0;
    int32_t coinPrice = 0;
    bool miniShop = false;
    int32_t bonusKind = 0;
    // Both picture indices start at -1, which is outside the thumbnail lists, so an entry that
    // names no badge gets none.
    int32_t thumbIndex = -1;
    int32_t saleOffThumbIndex = -1;
    int32_t rewardAmount = 0;
};
TESSERA_JSON_RECORD(PurchaseItem, priceText, purchaseKind, coinPrice, miniShop, bonusKind, thumbIndex,
                    saleOffThumbIndex, rewardAmount)
