#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/RTTileMap.h"
#include "engine/DateTime.h"

// The daily deal: one shipped level a day, chosen and dealt from the calendar date alone, so
// every player meets the same board on the same day, with no network. The choice is our own
// arithmetic on the date (never the shared generator, never the clock's time of day), and the
// deal is the fair deal of the seed, with the level's own pictures, so `tessera-lab board MAP
// --seed S --fair` deals the very same board.
struct DailyDeal {
    int32_t worldID = 0;
    int32_t levelID = 0;
    int32_t seed = 0;
    // The day as yyyymmdd (20261230).
    int32_t date = 0;

    // Every shipped level as (world, level), in the catalogue's order.
    using Levels = std::vector<std::pair<int32_t, int32_t>>;
    // Reads the shipped world list and each world's level list by resource name (RequestUrl's
    // names, "data/worlds" ...). Empty, with the problem in *error, when a list cannot be read.
    static Levels ShippedLevels(const std::function<std::optional<std::string>(const std::string&)>& loadText,
                                std::string* error);

    // The deal of that day among those levels; none when there are no levels.
    static std::optional<DailyDeal> For(const engine::DateTime& day, const Levels& levels);

    // Deals the board from the seed as a fair deal with the level's own pictures; the shared
    // generator is left as it was, so the rest of the run draws as it would have.
    static void Deal(RTTileMap& board, int32_t seed);

    static int32_t DateKey(const engine::DateTime& day) {
        return day.year * 10000 + day.month * 100 + day.day;
    }
    static engine::DateTime DayOfKey(int32_t key) { return {key / 10000, key / 100 % 100, key % 100}; }
    // "YYYY-MM-DD", the date as players and the lab write it.
    static std::string DateText(int32_t key);
};
