#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"

// The player's saved record. A default-constructed record is a new player's: five of each
// booster, 300 coins, dates of today by the wall clock. Field order is the file's key order.
struct GameConfig {
    int32_t totalShuffle = 5;
    int32_t totalHint = 5;
    int32_t totalUndo = 5;
    int32_t totalCoin = 300;
    int32_t totalStar = 0;
    int32_t worldID = -1;
    int32_t levelID = -1;
    std::string timeLoadWorld = Today();
    int32_t totalChest = 0;
    bool soundEnable = true;
    bool musicEnable = true;
    bool vibraEnable = true;
    bool learnTutorial = false;
    int32_t themeID = -1;
    std::vector<int32_t> unlockThemes;
    std::string daily = Today();
    bool gainedDaily = false;
    std::string askTime = TodayMidnight();

    // Today's local date as "yyyyMMdd".
    static std::string Today();
    // Today at 00:00:00 as "yyyyMMddHHmmss".
    static std::string TodayMidnight();

    JsonRecord::Json ToJson() const;
    std::string ToJsonText() const;
    static std::optional<GameConfig> FromJsonText(std::string_view text, std::string* error);
    // Stars are only ever added: a negative total is damage, not a player's state.
    void AfterJsonRead() const { JsonRecord::RequireNotNegative("totalStar", totalStar); }
};

TESSERA_JSON_RECORD(GameConfig, totalShuffle, totalHint, totalUndo, totalCoin, totalStar, worldID, levelID,
                    timeLoadWorld, totalChest, soundEnable, musicEnable, vibraEnable, learnTutorial, themeID,
                    unlockThemes, daily, gainedDaily, askTime)
