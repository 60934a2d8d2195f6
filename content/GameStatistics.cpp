/*
 * Tallies finished games. CountWin and CountLoss follow one path: Counted turns away a deal
 * already remembered, RememberDeal stores its id, and then the counters move, stopping at the
 * int32_t maximum. They keep currentStreak <= bestStreak <= gamesWon <= gamesPlayed, and
 * AfterJsonRead throws on data that breaks this order. Nothing here writes to disk, so a caller
 * has to save after a count.
 */
#include "content/GameStatistics.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>

namespace {

// Counters stop at the top instead of wrapping to negative (and damaged) values.
void Add(int32_t& count, int32_t amount) {
    if (amount <= 0) return;
    // Summed in 64 bits, since 2147483647 + 1 would overflow an int32_t before the cap could
    // apply.
    const int64_t sum = static_cast<int64_t>(count) + amount;
    count = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t GameStatistics::NewDealID() {
    // Not the game's shared generator: naming a deal must not change the deals that follow.
    static std::mt19937 rng(
        static_cast<uint32_t>(std::random_device{}()) ^
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The range starts at 1 because Counted and RememberDeal treat 0 as no deal.
    std::uniform_int_distribution<int32_t> pick(1, std::numeric_limits<int32_t>::max());
    return pick(rng);
}

int32_t GameStatistics::WinRatePercent() const {
    if (gamesPlayed <= 0) return 0;
    // Widened before the multiplication: in 32 bits, gamesWon * 100 overflows from 21474837 wins
    // on. 2 wins in 3 games give 200 / 3 = 66.
    return static_cast<int32_t>(static_cast<int64_t>(gamesWon) * 100 / gamesPlayed);
}

const LevelBestTime* GameStatistics::BestTimeOf(int32_t worldID, int32_t levelID) const {
    for (const LevelBestTime& best : arrayBestTimes) {
        // Points into arrayBestTimes, so a later CountWin that adds a level can leave it dangling.
        if (best.worldID == worldID && best.levelID == levelID) return &best;
    }
    return nullptr;
}

bool GameStatistics::Counted(int32_t dealID) const {
    // Deal 0 is never found here, so games without an id count every time.
    return dealID != 0 &&
           std::find(arrayCountedDeals.begin(), arrayCountedDeals.end(), dealID) != arrayCountedDeals.end();
}

void GameStatistics::RememberDeal(int32_t dealID) {
    if (dealID == 0) return;
    arrayCountedDeals.push_back(dealID);
    // Drops from the front, oldest first: at 33 ids one goes, and a longer list read from a file
    // is cut to 32 in one step.
    if (arrayCountedDeals.size() > MAX_COUNTED_DEALS)
        arrayCountedDeals.erase(arrayCountedDeals.begin(),
                                arrayCountedDeals.end() - static_cast<std::ptrdiff_t>(MAX_COUNTED_DEALS));
}

bool GameStatistics::CountWin(int32_t dealID, int32_t worldID, int32_t levelID, int32_t playMillis,
                              int32_t tilesCleared) {
    if (Counted(dealID)) return false;
    RememberDeal(dealID);
    Add(gamesPlayed, 1);
    Add(gamesWon, 1);
    Add(currentStreak, 1);
    // Must follow the streak's own increase, or the best would lag one win behind.
    bestStreak = std::max(bestStreak, currentStreak);
    Add(totalTilesCleared, tilesCleared);
    // A stored time of 0 or less would make AfterJsonRead reject the whole record.
    if (playMillis > 0) {
        auto it = std::find_if(arrayBestTimes.begin(), arrayBestTimes.end(), [&](const LevelBestTime& b) {
            return b.worldID == worldID && b.levelID == levelID;
        });
        if (it == arrayBestTimes.end()) {
            arrayBestTimes.push_back({worldID, levelID, playMillis});
        } else if (playMillis < it->bestMillis) {
            it->bestMillis = playMillis;
        }
    }
    return true;
}

bool GameStatistics::CountLoss(int32_t dealID, int32_t tilesCleared) {
    if (Counted(dealID)) return false;
    RememberDeal(dealID);
    Add(gamesPlayed, 1);
    currentStreak = 0;
    Add(totalTilesCleared, tilesCleared);
    return true;
}

std::string GameStatistics::FormatTime(int32_t millis) {
    const int32_t seconds = std::max(millis, 0) / 1000;
    const int32_t h = seconds / 3600;
    // 3725000 ms is 3725 s: h = 1, m = 62 % 60 = 2, s = 5, shown as "1:02:05".
    const int32_t m = seconds / 60 % 60;
    const int32_t s = seconds % 60;
    auto two = [](int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (h > 0) return std::to_string(h) + ":" + two(m) + ":" + two(s);
    return std::to_string(m) + ":" + two(s);
}

JsonRecord::Json GameStatistics::ToJson() const { return JsonRecord::ToJson(*this); }

std::string GameStatistics::ToJsonText() const { return JsonRecord::ToJsonText(*this); }

std::optional<GameStatistics> GameStatistics::FromJsonText(std::string_view text, std::string* error) {
    return JsonRecord::FromJsonText<GameStatistics>(text, error);
}

void GameStatistics::AfterJsonRead() const {
    JsonRecord::RequireNotNegative("gamesPlayed", gamesPlayed);
    JsonRecord::RequireNotNegative("gamesWon", gamesWon);
    JsonRecord::RequireNotNegative("currentStreak", currentStreak);
    JsonRecord::RequireNotNegative("bestStreak", bestStreak);
    JsonRecord::RequireNotNegative("totalTilesCleared", totalTilesCleared);
    if (gamesWon > gamesPlayed) throw JsonError("gamesWon", "more wins than games played");
    if (currentStreak > gamesWon || bestStreak > gamesWon || currentStreak > bestStreak)
        throw JsonError("currentStreak", "a streak longer than the wins behind it");
    for (size_t i = 0; i < arrayBestTimes.size(); ++i) {
        if (arrayBestTimes[i].bestMillis <= 0)
            throw JsonError("arrayBestTimes[" + std::to_string(i) + "].bestMillis", "expected more than 0");
    }
}
