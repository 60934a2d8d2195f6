#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"

// The best stars of one world's levels as the record knows them, one digit per level in list
// order ("3320"). The level list holds them too; the record keeps its own copy, written before the
// list on a win, so that a list lost, damaged or left behind by a kill can be brought back.
struct WorldStars {
    int32_t worldID = 0;
    std::string stars;

    void AfterJsonRead() const;
};

TESSERA_JSON_RECORD(WorldStars, worldID, stars)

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
    // Added after the first release, so last in the file: the days ("yyyyMMdd" as a number)
    // whose daily chest was paid, newest last, and the record's copy of every world's stars.
    std::vector<int32_t> paidDays;
    std::vector<WorldStars> worldStars;

    // At most this many paid days are kept: a clock set back further than that could pay an old
    // day again, but the record stays small.
    static constexpr size_t MAX_PAID_DAYS = 400;
    static constexpr size_t MAX_WORLDS = 1000;

    // The record's stars of a level (0 when it knows none), and setting them.
    int32_t KnownStars(int32_t worldID, size_t levelIndex) const;
    void KnowStars(int32_t worldID, size_t levelIndex, int32_t stars);
    bool KnowsWorld(int32_t worldID) const;

    // Today's local date as "yyyyMMdd".
    static std::string Today();
    // Today at 00:00:00 as "yyyyMMddHHmmss".
    static std::string TodayMidnight();

    JsonRecord::Json ToJson() const;
    std::string ToJsonText() const;
    static std::optional<GameConfig> FromJsonText(std::string_view text, std::string* error);
    // Stars are only ever added: a negative total is damage, not a player's state.
    void AfterJsonRead() const {
        JsonRecord::RequireNotNegative("totalStar", totalStar);
        JsonRecord::RequireWithin("paidDays", static_cast<int64_t>(paidDays.size()), 0, MAX_PAID_DAYS);
        JsonRecord::RequireWithin("worldStars", static_cast<int64_t>(worldStars.size()), 0, MAX_WORLDS);
    }
};

TESSERA_JSON_RECORD(GameConfig, totalShuffle, totalHint, totalUndo, totalCoin, totalStar, worldID, levelID,
                    timeLoadWorld, totalChest, soundEnable, musicEnable, vibraEnable, learnTutorial, themeID,
                    unlockThemes, daily, gainedDaily, askTime, paidDays, worldStars)
