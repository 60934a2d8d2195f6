#pragma once

#include <cstdint>
#include <vector>

#include "content/RewardBonus.h"
#include "core/Json.h"

// What finishing a level pays: coins by star count, and the bonus panel's prizes and keys.
// Bounds far above any level's (tens of coins, a handful of chests and keys): a saved list beyond
// them is damaged, since every key is an icon made on screen and every coin lands in the balance.
struct LevelReward {
    static constexpr int32_t MAX_COINS = 100000;
    static constexpr int32_t MAX_CHESTS = 12;
    static constexpr int32_t MAX_KEYS = 12;

    int32_t oneStarCoin = 0;
    int32_t twoStarCoin = 0;
    int32_t threeStarCoin = 0;
    int32_t bonusCoin = 0;
    std::vector<RewardBonus> arrayBonus;
    int32_t keyCount = 0;

    // The coins a star count pays: 1 to 3 stars their own amount, 0 nothing.
    int32_t CoinsFor(int32_t stars) const {
        return stars == 1 ? oneStarCoin : stars == 2 ? twoStarCoin : stars == 3 ? threeStarCoin : 0;
    }

    void AfterJsonRead() const {
        JsonRecord::RequireWithin("oneStarCoin", oneStarCoin, 0, MAX_COINS);
        JsonRecord::RequireWithin("twoStarCoin", twoStarCoin, 0, MAX_COINS);
        JsonRecord::RequireWithin("threeStarCoin", threeStarCoin, 0, MAX_COINS);
        JsonRecord::RequireWithin("bonusCoin", bonusCoin, 0, MAX_COINS);
        JsonRecord::RequireWithin("arrayBonus", static_cast<int64_t>(arrayBonus.size()), 0, MAX_CHESTS);
        JsonRecord::RequireWithin("keyCount", keyCount, 0, MAX_KEYS);
    }
};

TESSERA_JSON_RECORD(LevelReward, oneStarCoin, twoStarCoin, threeStarCoin, bonusCoin, arrayBonus, keyCount)
