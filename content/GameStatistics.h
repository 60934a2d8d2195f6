#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"

// The quickest win of one level, in milliseconds of play.
struct LevelBestTime {
    int32_t worldID = 0;
    int32_t levelID = 0;
    int32_t bestMillis = 0;
};

TESSERA_JSON_RECORD(LevelBestTime, worldID, levelID, bestMillis)

// The player's games over all time, kept in "game_stats" beside the record. A game counts
// when it ends: a win, or a loss, which is the tray filling up and the player restarting
// instead of reviving, or a restart from the pause dialog once a match was made. A revive
// carries the same game on; leaving a level in the middle counts nothing until that game
// ends. Each game is known by the id of its deal, so a game already counted is not counted
// again when a crash left its saved copy behind and the player plays its end once more.
struct GameStatistics {
    int32_t gamesPlayed = 0;
    int32_t gamesWon = 0;
    int32_t currentStreak = 0;
    int32_t bestStreak = 0;
    int32_t totalTilesCleared = 0;
    std::vector<LevelBestTime> arrayBestTimes;
    // The deals counted lately, newest last.
    std::vector<int32_t> arrayCountedDeals;

    static constexpr size_t MAX_COUNTED_DEALS = 32;

    // A fresh deal's id: never 0, which stands for a deal not yet named.
    static int32_t NewDealID();

    // Whole percent of games won, rounded down; 0 before the first game.
    int32_t WinRatePercent() const;
    // Null when the level was never won with its time known.
    const LevelBestTime* BestTimeOf(int32_t worldID, int32_t levelID) const;
    bool Counted(int32_t dealID) const;

    // A game ended. False, changing nothing, when that deal was counted already. A win with
    // playMillis 0 or less (time not known) counts without a best time.
    bool CountWin(int32_t dealID, int32_t worldID, int32_t levelID, int32_t playMillis, int32_t tilesCleared);
    bool CountLoss(int32_t dealID, int32_t tilesCleared);

    // "m:ss", or "h:mm:ss" from an hour on; seconds rounded down.
    static std::string FormatTime(int32_t millis);

    JsonRecord::Json ToJson() const;
    std::string ToJsonText() const;
    static std::optional<GameStatistics> FromJsonText(std::string_view text, std::string* error);
    // Counts that no play can produce are damage, not a player's history.
    void AfterJsonRead() const;

  private:
    void RememberDeal(int32_t dealID);
};

TESSERA_JSON_RECORD(GameStatistics, gamesPlayed, gamesWon, currentStreak, bestStreak, totalTilesCleared,
                    arrayBestTimes, arrayCountedDeals)
