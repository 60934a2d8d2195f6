/*
 * Checks the player's running figures, first as plain arithmetic and then as a saved file.
 * CountWin and CountLoss take the deal's number first and return false for a deal they still
 * remember, so a game reported twice changes nothing. FromJsonText refuses figures that contradict
 * each other. The file test goes through playerProgress, where counting changes memory and a
 * separate update writes the archive.
 */
#include "content/GameStatistics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "content/Constant.h"
#include "content/LocalArchive.h"
#include "content/PlayerProgress.h"
#include "tests/content/ContentTestSupport.h"

namespace {}  // namespace

TEST(GameStatisticsRules, StreaksWinRateAndTilesFollowTheGamesInOrder) {
    struct Case {
        const char* games;  // W a win, L a loss
        int32_t current, best, rate;
    };
    // The rate is cut, not rounded: WLW wins 2 of 3, which is 66.67 and gives 66. WWLWWWL wins 5
    // of 7, giving 71, with a best streak of 3 and a current one of 0. No games at all give 0, not
    // a division by zero.
    const Case cases[] = {{"", 0, 0, 0},      {"L", 0, 0, 0},    {"W", 1, 1, 100},    {"WWLWWWL", 0, 3, 71},
                          {"LWWW", 3, 3, 75}, {"WLW", 1, 1, 66}, {"WWWLWW", 2, 3, 83}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.games);
        GameStatistics stats;
        // Deals are numbered from 1 and rise with each game. Zero would mean an unnamed deal, and
        // a repeated number would be refused.
        int32_t deal = 1, wins = 0, played = 0;
        for (const char* g = c.games; *g; ++g, ++deal, ++played) {
            if (*g == 'W') {
                ++wins;
                EXPECT_TRUE(stats.CountWin(deal, 1, 1, 60000, 9));
            } else {
                EXPECT_TRUE(stats.CountLoss(deal, 3));
            }
        }
        EXPECT_EQ(stats.gamesPlayed, played);
        EXPECT_EQ(stats.gamesWon, wins);
        EXPECT_EQ(stats.currentStreak, c.current);
        EXPECT_EQ(stats.bestStreak, c.best);
        EXPECT_EQ(stats.WinRatePercent(), c.rate);
        // Lost games add their tiles too: WWLWWWL makes 5 * 9 + 2 * 3 = 51.
        EXPECT_EQ(stats.totalTilesCleared, wins * 9 + (played - wins) * 3);
    }
}

TEST(GameStatisticsRules, ADealIsCountedOnceAmongTheLatestAndAnUnnamedOneAlways) {
    GameStatistics stats;
    EXPECT_TRUE(stats.CountWin(77, 1, 1, 1000, 3));
    EXPECT_FALSE(stats.CountWin(77, 1, 1, 500, 3));
    EXPECT_FALSE(stats.CountLoss(77, 3));
    EXPECT_EQ(stats.gamesPlayed, 1);
    // The refused second win was quicker, 500 against 1000, and still must not touch the best
    // time.
    EXPECT_EQ(stats.BestTimeOf(1, 1)->bestMillis, 1000);
    // A deal without a name (a game from before names were given) cannot be told apart.
    EXPECT_TRUE(stats.CountLoss(0, 0));
    EXPECT_TRUE(stats.CountLoss(0, 0));
    // Only the latest deals are remembered; the list does not grow with every game.
    for (int32_t deal = 100; deal < 100 + static_cast<int32_t>(GameStatistics::MAX_COUNTED_DEALS); ++deal)
        stats.CountLoss(deal, 0);
    // The loop adds exactly as many deals as the list can hold, starting at 100. So 100 is the
    // oldest one remembered and 77 has been pushed out.
    EXPECT_EQ(stats.arrayCountedDeals.size(), GameStatistics::MAX_COUNTED_DEALS);
    EXPECT_FALSE(stats.Counted(77));
    EXPECT_TRUE(stats.Counted(100));
}

TEST(GameStatisticsRules, BestTimesKeepTheQuickestKnownWinOfEachLevel) {
    GameStatistics stats;
    stats.CountWin(1, 1, 2, 90000, 3);
    stats.CountWin(2, 1, 2, 120000, 3);
    stats.CountWin(3, 1, 2, 75000, 3);
    stats.CountWin(4, 2, 2, 0, 3);  // time not known: a win, no best time
    stats.CountWin(5, 1, 3, 30000, 3);
    EXPECT_EQ(stats.BestTimeOf(1, 2)->bestMillis, 75000);
    EXPECT_EQ(stats.BestTimeOf(1, 3)->bestMillis, 30000);
    EXPECT_EQ(stats.BestTimeOf(2, 2), nullptr);
    // Three wins of level 2 in world 1 share one entry, level 3 has its own, and the win without a
    // time adds none.
    EXPECT_EQ(stats.arrayBestTimes.size(), 2u);

    // Time is cut to whole seconds and hours appear only from 3600000. The largest value is
    // 2147483 seconds: 596 hours leave 1883, which is 31 minutes and 23 seconds.
    const std::pair<int32_t, const char*> times[] = {
        {-5, "0:00"},       {0, "0:00"},          {999, "0:00"},
        {59999, "0:59"},    {60000, "1:00"},      {605000, "10:05"},
        {3599999, "59:59"}, {3600000, "1:00:00"}, {std::numeric_limits<int32_t>::max(), "596:31:23"}};
    for (auto [millis, text] : times) EXPECT_EQ(GameStatistics::FormatTime(millis), text) << millis;
}

TEST(GameStatisticsRules, CountersStopAtTheTopInsteadOfTurningNegative) {
    GameStatistics stats;
    // One below the top, so adding 300 tiles would overflow; the total stops at the maximum and
    // must still be accepted when read back.
    stats.totalTilesCleared = std::numeric_limits<int32_t>::max() - 1;
    stats.CountWin(1, 1, 1, 1000, 300);
    EXPECT_EQ(stats.totalTilesCleared, std::numeric_limits<int32_t>::max());
    std::string error;
    EXPECT_TRUE(GameStatistics::FromJsonText(stats.ToJsonText(), &error)) << error;
}

TEST(GameStatisticsRules, CountsNoPlayCanProduceAreDamage) {
    // Two wins cannot hold a streak of 3, and a current streak of 3 cannot exceed the best one.
    // 4294967296 is 2 to the power of 32, which would pass as 0 if cut to 32 bits. The last text
    // is valid JSON but not an object.
    const char* files[] = {
        R"({"gamesPlayed":-1})",
        R"({"gamesPlayed":2,"gamesWon":3})",
        R"({"gamesPlayed":5,"gamesWon":2,"currentStreak":3,"bestStreak":3})",
        R"({"gamesPlayed":5,"gamesWon":4,"currentStreak":3,"bestStreak":2})",
        R"({"gamesPlayed":1,"gamesWon":1,"arrayBestTimes":[{"worldID":1,"levelID":1,"bestMillis":0}]})",
        R"({"gamesPlayed":4294967296})",
        R"([1,2])",
    };
    for (const char* text : files) {
        std::string error;
        EXPECT_FALSE(GameStatistics::FromJsonText(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    // An unknown key such as "future" is no damage, so a record with extra fields still loads.
    auto fine = GameStatistics::FromJsonText(
        R"({"gamesPlayed":5,"gamesWon":4,"currentStreak":2,"bestStreak":3,"future":true})", &error);
    ASSERT_TRUE(fine) << error;
    EXPECT_EQ(fine->WinRatePercent(), 80);
}

using GameStatisticsFileTest = ContentTest;

// The record's rule: an unreadable file is kept aside and the player starts from empty figures;
// an absent one is not written until a game ends.
TEST_F(GameStatisticsFileTest, ADamagedFileIsKeptAsideAndAnAbsentOneStaysAbsent) {
    playerProgress.InitLocalData();
    EXPECT_EQ(playerProgress.Statistics().gamesPlayed, 0);
    EXPECT_FALSE(std::filesystem::exists(DataPath(Constant::LOCAL_STATS_FILE)));

    playerProgress.Statistics().CountWin(5, 1, 1, 2000, 3);
    // CountWin changed memory only. Without this write the reload below would find no file and
    // lose the win.
    ASSERT_TRUE(playerProgress.UpdateGameStatistics());
    playerProgress.LoadGameStatistics();
    EXPECT_EQ(playerProgress.Statistics().gamesWon, 1);

    WriteFile(DataPath(Constant::LOCAL_STATS_FILE), "PK\x03\x04 cut short");
    playerProgress.LoadGameStatistics();
    EXPECT_EQ(playerProgress.Statistics().gamesPlayed, 0);
    EXPECT_EQ(ReadFile(DataPath("game_stats.damaged")), "PK\x03\x04 cut short");
    EXPECT_EQ(LocalArchive::KindOf("game_stats"), LocalArchive::ArchiveKind::Statistics);
    EXPECT_TRUE(LocalArchive::IsStagingName("game_stats.tmp"));
}
