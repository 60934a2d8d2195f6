#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"

// One day's daily deal as the player has it.
struct DailyResult {
    // The day as yyyymmdd.
    int32_t date = 0;
    // The best win's stars; 0 for a day played and not won yet.
    int32_t stars = 0;
    // The quickest win, in milliseconds of play; 0 before a win (or a win of unknown time).
    int32_t bestMillis = 0;
    // Boosters used in the quickest win.
    int32_t boostersUsed = 0;
    // The day's reward went to the player: a day pays once, whatever the clock says later.
    bool paid = false;
};

TESSERA_JSON_RECORD(DailyResult, date, stars, bestMillis, boostersUsed, paid)

// The daily deals played, kept as "daily_deals". Every day stands on its own date, so a clock
// set back or forward neither pays a day twice nor shuts today's deal: there is no "last day"
// that the clock could move past.
struct DailyRecord {
    // Newest date last.
    std::vector<DailyResult> arrayDays;

    // More than a year of days; the oldest go first.
    static constexpr size_t MAX_DAYS = 400;
    static constexpr int32_t COINS_PER_STAR = 10;

    const DailyResult* Of(int32_t date) const;
    // The day's deal was opened.
    void RecordPlayed(int32_t date);
    struct Win {
        // Coins the win pays: only the day's first win.
        int32_t coins = 0;
        bool newBestTime = false;
    };
    // A win of the day's deal: best stars and time kept, the reward paid once.
    Win RecordWin(int32_t date, int32_t stars, int32_t playMillis, int32_t boostersUsed);

    // Days won in a row up to today (or up to yesterday while today is not won yet). Days
    // after today, from a clock that ran ahead, do not count.
    int32_t Streak(int32_t today) const;

    // The played days of one month, in date order.
    std::vector<DailyResult> Month(int32_t year, int32_t month) const;

    // The result to share: date, stars, time and boosters, and nothing of the board.
    static std::string ShareLine(int32_t date, int32_t stars, int32_t playMillis, int32_t boostersUsed);

    bool Save() const;
    // An empty record when the file is absent; a damaged file is kept aside and starts afresh.
    static DailyRecord Load();

    JsonRecord::Json ToJson() const { return JsonRecord::ToJson(*this); }
    std::string ToJsonText() const { return JsonRecord::ToJsonText(*this); }
    static std::optional<DailyRecord> FromJsonText(std::string_view text, std::string* error) {
        return JsonRecord::FromJsonText<DailyRecord>(text, error);
    }
    void AfterJsonRead();

  private:
    DailyResult& Day(int32_t date);
};

TESSERA_JSON_RECORD(DailyRecord, arrayDays)
