#pragma once

#include <cstdint>
#include <string>

#include "content/LevelReward.h"
#include "core/Json.h"

// One level of a world. The saved level list carries the player's locks and best stars.
struct GameLevel {
    static constexpr int32_t THUMB_NORMAL = 0;
    // A treasure level: the bonus panel opens after it.
    static constexpr int32_t THUMB_BONUS = 1;

    int32_t levelID = 0;
    std::string title;
    bool isLocked = false;
    int32_t totalStar = 0;
    int32_t thumbIndex = THUMB_NORMAL;
    LevelReward levelReward;

    // A level's best result is 0 to 3 stars; below 0 the next win would pay out too many, above 3
    // no win would ever pay.
    void AfterJsonRead() const { JsonRecord::RequireWithin("totalStar", totalStar, 0, 3); }
};

TESSERA_JSON_RECORD(GameLevel, levelID, title, isLocked, totalStar, thumbIndex, levelReward)
