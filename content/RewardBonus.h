#pragma once

#include <cstdint>

#include "core/Json.h"

// One prize: `amount` of coins or of a booster, by kind. A kind the game does not know
// grants nothing.
struct RewardBonus {
    static constexpr int32_t BONUS_KIND_COIN = 1;
    static constexpr int32_t BONUS_KIND_HINT = 2;
    static constexpr int32_t BONUS_KIND_UNDO = 3;
    static constexpr int32_t BONUS_KIND_SHUFFLE = 4;

    // Far above any prize the game gives (hundreds of coins, a few boosters); a larger one is damage.
    static constexpr int32_t MAX_AMOUNT = 100000;

    int32_t bonusKind = 0;
    int32_t amount = 0;

    void AfterJsonRead() const { JsonRecord::RequireWithin("amount", amount, 0, MAX_AMOUNT); }
};

TESSERA_JSON_RECORD(RewardBonus, bonusKind, amount)
