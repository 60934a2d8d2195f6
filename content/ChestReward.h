#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/RewardBonus.h"
#include "core/Json.h"

// One star chest: it opens once the player's star total reaches `totalStar`.
struct ChestReward {
    std::string title;
    int32_t totalStar = 0;
    bool gained = false;
    std::vector<RewardBonus> rewardBonus;

    void AfterJsonRead() const { JsonRecord::RequireNotNegative("totalStar", totalStar); }
};

TESSERA_JSON_RECORD(ChestReward, title, totalStar, gained, rewardBonus)
