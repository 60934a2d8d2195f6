#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "content/GameConfig.h"

// What the stored record's format itself decides, apart from any run: the daily chest's day rule
// over the record's days, and the finished-game counts at which the main menu asks for a rating.
// No state: the run's progress is a PlayerProgress value.
class GlobalData {
  public:
    // Finished-game counts at which the main menu asks for a rating.
    static constexpr std::array<int32_t, 16> ArrayFinishedGames = {3,  7,  12, 21,  31,  41,  51,  61,
                                                                   71, 81, 91, 101, 111, 121, 131, 141};

    // The daily chest's day rule. At start-up a stored day that differs from today (earlier or
    // later) resets the chest, unless today was paid already; a paid day is never paid again.
    // Answers whether the record changed (the caller writes it).
    static bool ApplyDailyReset(GameConfig& config, const std::string& today,
                                const std::string& todayMidnight);
    static bool DailyChestPaid(const GameConfig& config, const std::string& day);
    // Marks the day paid in the record's paidDays (the oldest fall out past MAX_PAID_DAYS); a text
    // that is not a day, or a day paid already, changes nothing.
    static void RememberPaidDay(GameConfig& config, const std::string& day);
};
