#pragma once

#include <cstdint>
#include <vector>

#include "content/RewardBonus.h"
#include "core/Json.h"

// What finishing a level pays: coins by star count, and the bonus panel's prizes and keys.
struct LevelReward {
    int32_t oneStarCoin = 0;
    int32_t twoStarCoin = 0;
    int32_t threeStarCoin = 0;
    int32_t bonusCoin = 0;
    std::vector<RewardBonus> arrayBonus;
    int32_t keyCount = 0;
};

TESSERA_JSON_RECORD(LevelReward, oneStarCoin, twoStarCoin, threeStarCoin, bonusCoin, arrayBonus, keyCount)
