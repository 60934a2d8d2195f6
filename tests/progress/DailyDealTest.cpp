#include "progress/DailyDeal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/BoardSolver.h"
#include "board/FairDeal.h"
#include "board/TileMap.h"
#include "core/Util.h"
#include "engine/Resources.h"
#include "progress/DailyPlay.h"
#include "progress/DailyRecord.h"
#include "progress/GameSelection.h"
#include "progress/GameSession.h"
#include "tests/content/ContentTestSupport.h"

namespace {

DailyDeal::Levels Shipped() {
    engine::Resources::SetRoot(std::string(TESSERA_SOURCE_DIR) + "/resources");
    std::string error;
    DailyDeal::Levels levels = DailyDeal::ShippedLevels(engine::Resources::LoadText, &error);
    EXPECT_FALSE(levels.empty()) << error;
    return levels;
}

constexpr int32_t DAY = 20261230;

}  // namespace

using DailyDealTest = ContentTest;

// The deal of a day is plain arithmetic on the date: pinned here, it is the same in every run and
// on every machine, and the lab prints the same.
TEST_F(DailyDealTest, ADayGivesTheSameDealEveryTimeAndEverywhere) {
    const DailyDeal::Levels levels = Shipped();
    struct Case {
        engine::DateTime day;
        int32_t world;
        int32_t level;
        int32_t seed;
    };
    const std::vector<Case> cases = {
        {{2026, 12, 30}, 6, 6, 2025113132},
        {{2026, 12, 31}, 10, 5, 1644632101},
    };
    for (const Case& c : cases) {
        const auto deal = DailyDeal::For(c.day, levels);
        ASSERT_TRUE(deal);
        EXPECT_EQ(deal->worldID, c.world) << c.day.Format("yyyy-MM-dd");
        EXPECT_EQ(deal->levelID, c.level) << c.day.Format("yyyy-MM-dd");
        EXPECT_EQ(deal->seed, c.seed) << c.day.Format("yyyy-MM-dd");
        // The time of day changes nothing.
        engine::DateTime late = c.day;
        late.hour = 23;
        late.minute = 59;
        EXPECT_EQ(DailyDeal::For(late, levels)->seed, c.seed);
    }
    // Days spread over the levels.
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int d = 0; d < 60; ++d) {
        const auto deal = DailyDeal::For(engine::DateTime(2027, 1, 1).AddDays(d), levels);
        seen.emplace(deal->worldID, deal->levelID);
    }
    EXPECT_GT(seen.size(), 40u);
    EXPECT_FALSE(DailyDeal::For({2026, 12, 30}, {}));
}

TEST_F(DailyDealTest, TheDealIsTheSeedsFairDealAndLeavesTheSharedGeneratorAlone) {
    const DailyDeal::Levels levels = Shipped();
    const auto deal = DailyDeal::For({2026, 12, 30}, levels);
    std::string error;
    auto map =
        TileMap::LoadPlayable(*engine::Resources::LoadText("data/world_" + std::to_string(deal->worldID) +
                                                           "/" + std::to_string(deal->levelID)),
                              "map", &error);
    ASSERT_TRUE(map) << error;

    Util::Seed(7);
    const uint64_t next = Util::Rng()();
    Util::Seed(7);
    RTTileMap daily = RTTileMap::CreateFromTileMap(*map);
    DailyDeal::Deal(daily, deal->seed);
    EXPECT_EQ(Util::Rng()(), next);

    // As `tessera-lab board MAP --seed S --fair` deals it.
    RTTileMap lab = RTTileMap::CreateFromTileMap(*map);
    Util::Seed(static_cast<uint64_t>(deal->seed));
    ASSERT_TRUE(FairDeal::Deal(lab, map->totalArt));
    EXPECT_EQ(daily.ToJsonText(), lab.ToJsonText());
}

// The clock is the player's to set: each day stands on its own date, so moving it neither pays a
// day twice nor shuts today's deal, and days ahead of today never count for the streak.
TEST_F(DailyDealTest, AClockSetBackOrForwardNeitherPaysTwiceNorLocksOut) {
    DailyRecord record;
    struct Step {
        const char* what;
        int32_t date;
        int32_t stars;
        int32_t millis;
        int32_t coins;
        bool newBest;
    };
    const std::vector<Step> steps = {
        {"today's first win pays", DAY, 2, 90'000, 20, true},
        {"the same day again pays nothing, a quicker time is kept", DAY, 3, 80'000, 0, true},
        {"a clock set forward plays that day once", 20270104, 1, 70'000, 10, true},
        {"back to the real tomorrow: open and paid", DAY + 1, 3, 60'000, 30, true},
        {"the clock set back to a paid day: no reward", DAY, 1, 95'000, 0, false},
    };
    for (const Step& s : steps) {
        record.RecordPlayed(s.date);
        const DailyRecord::Win win = record.RecordWin(s.date, s.stars, s.millis, 1);
        EXPECT_EQ(win.coins, s.coins) << s.what;
        EXPECT_EQ(win.newBestTime, s.newBest) << s.what;
    }
    EXPECT_EQ(record.Of(DAY)->stars, 3);
    EXPECT_EQ(record.Of(DAY)->bestMillis, 80'000);
    // 30 and 31 December won; the fourth of January, played early, is ahead of today.
    EXPECT_EQ(record.Streak(DAY + 1), 2);
    EXPECT_EQ(record.Streak(20270101), 2) << "today not won yet: the streak runs to yesterday";
    EXPECT_EQ(record.Streak(20270102), 0);
    EXPECT_EQ(record.Streak(20270104), 1);
    EXPECT_EQ(record.Streak(20270105), 1);
    record.RecordPlayed(20261229);
    EXPECT_EQ(record.Streak(DAY + 1), 2) << "a day played and not won ends the streak";

    // The calendar of December: the days played with their stars.
    const std::vector<DailyResult> december = record.Month(2026, 12);
    ASSERT_EQ(december.size(), 3u);
    EXPECT_EQ(december[0].date, 20261229);
    EXPECT_EQ(december[0].stars, 0);
    EXPECT_EQ(december[2].stars, 3);

    ASSERT_TRUE(record.Save());
    DailyRecord read = DailyRecord::Load();
    EXPECT_EQ(read.ToJsonText(), record.ToJsonText());
}

TEST_F(DailyDealTest, TheRecordStaysBoundedAndRefusesWhatNoPlayWrites) {
    DailyRecord record;
    const engine::DateTime first(2025, 1, 1);
    for (int d = 0; d < 500; ++d) record.RecordPlayed(DailyDeal::DateKey(first.AddDays(d)));
    EXPECT_EQ(record.arrayDays.size(), DailyRecord::MAX_DAYS);
    EXPECT_EQ(record.arrayDays.front().date, DailyDeal::DateKey(first.AddDays(100)));
    // A day far older than the rest is kept (it was asked for) and the oldest other goes.
    record.RecordPlayed(20000101);
    EXPECT_EQ(record.arrayDays.size(), DailyRecord::MAX_DAYS);
    EXPECT_TRUE(record.Of(20000101));

    for (const char* text :
         {R"({"arrayDays":[{"date":20261332}]})", R"({"arrayDays":[{"date":20261230,"stars":4}]})",
          R"({"arrayDays":[{"date":20261230,"bestMillis":-1}]})"}) {
        std::string error;
        EXPECT_FALSE(DailyRecord::FromJsonText(text, &error)) << text;
    }
    std::string error;
    auto sorted = DailyRecord::FromJsonText(
        R"({"arrayDays":[{"date":20261231,"stars":1},{"date":20261230},{"date":20261231}]})", &error);
    ASSERT_TRUE(sorted) << error;
    ASSERT_EQ(sorted->arrayDays.size(), 2u);
    EXPECT_EQ(sorted->arrayDays.front().date, 20261230);
}

TEST_F(DailyDealTest, TheShareLineTellsTheResultAndNothingOfTheBoard) {
    struct Case {
        int32_t stars;
        int32_t millis;
        int32_t boosters;
        const char* line;
    };
    const std::vector<Case> cases = {
        {3, 161'000, 0, "Tessera daily 2026-12-30: \u2605\u2605\u2605 in 2:41, no boosters"},
        {2, 61'999, 1, "Tessera daily 2026-12-30: \u2605\u2605\u2606 in 1:01, 1 booster"},
        {1, 3'700'000, 4, "Tessera daily 2026-12-30: \u2605\u2606\u2606 in 1:01:40, 4 boosters"},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyRecord::ShareLine(DAY, c.stars, c.millis, c.boosters), c.line);
}

// The daily through the game's own session: its seed's board whatever the theme or the switch
// says, its own game in progress, and a win that is the day's and nobody else's.
TEST_F(DailyDealTest, TheDailyGameIsItsOwnAndItsWinPaysTheDayOnce) {
    engine::Resources::SetRoot(std::string(TESSERA_SOURCE_DIR) + "/resources");
    SetToday(engine::DateTime(2026, 12, 30, 9, 0, 0));
    GameSelection::EnsureProgressLoaded(playerProgress);
    const std::optional<DailyDeal> deal = DailyPlay::Today();
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->date, DAY);
    std::string error;
    ASSERT_TRUE(DailyPlay::Select(playerProgress, *deal, &error)) << error;
    ASSERT_TRUE(DailyPlay::Current(playerProgress));
    EXPECT_TRUE(DailyRecord::Load().Of(DAY)) << "opened counts as played";
    const std::filesystem::path levelFile =
        DataPath(GameOnProgress::GetFilePath(deal->worldID, deal->levelID));
    const std::string levelBefore = std::filesystem::exists(levelFile) ? ReadFile(levelFile) : "";

    const int32_t coinsBefore = playerProgress.Config().totalCoin;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the day's first win" : "the same day again");
        std::unique_ptr<GameOnProgress> record = DailyPlay::LoadRecord(*deal);
        ASSERT_TRUE(record);
        GameSession session(playerProgress, *record, 24, round == 0);
        RTTileMap expected = RTTileMap::CreateFromTileMap(record->tileMap);
        DailyDeal::Deal(expected, deal->seed);
        EXPECT_EQ(session.Board().ToJsonText(), expected.ToJsonText());

        const BoardSolver::Result plan = BoardSolver::Solve(session.Board());
        ASSERT_EQ(plan.outcome, BoardSolver::Outcome::Won);
        GameSession::PickOutcome last = GameSession::PickOutcome::Refused;
        for (size_t i = 0; i < plan.picks.size(); ++i) {
            const auto [layer, cell] = plan.picks[i];
            last = session.PickTile(session.Board().SearchLayerForIndex(layer)->TileAtCell(cell)).outcome;
            // Half way the game is saved and read back as the day's.
            if (i == plan.picks.size() / 2) {
                ASSERT_TRUE(session.SaveIfSound());
                std::unique_ptr<GameOnProgress> resumed = DailyPlay::LoadRecord(*deal);
                ASSERT_TRUE(resumed && resumed->rtTileMap);
                EXPECT_EQ(resumed->rtTileMap->ToJsonText(), session.Board().ToJsonText());
            }
        }
        ASSERT_EQ(last, GameSession::PickOutcome::Won);
        record->playMillis = 100'000 - round * 10'000;
        GameSession::Win win = session.ApplyWin();
        for (auto& write : win.writes) write();
        EXPECT_FALSE(win.firstWin);
        EXPECT_GT(win.outcome.stars, 0);
        EXPECT_EQ(win.outcome.coins, round == 0 ? win.outcome.stars * DailyRecord::COINS_PER_STAR : 0);
        EXPECT_EQ(playerProgress.Config().totalCoin - coinsBefore,
                  win.outcome.stars * DailyRecord::COINS_PER_STAR);
    }
    const DailyRecord kept = DailyRecord::Load();
    const DailyResult* day = kept.Of(DAY);
    ASSERT_TRUE(day);
    EXPECT_TRUE(day->paid);
    EXPECT_EQ(day->bestMillis, 90'000);
    // The level itself is as it was: no game of its own written over, no stars, no best time.
    EXPECT_EQ(std::filesystem::exists(levelFile) ? ReadFile(levelFile) : "", levelBefore);
    EXPECT_EQ(playerProgress.GetCurrentGameLevel()->totalStar, 0);
    EXPECT_FALSE(playerProgress.Statistics().BestTimeOf(deal->worldID, deal->levelID));

    // Another day's deal does not resume this one's game; a level chosen ends the daily.
    const auto tomorrow = DailyDeal::For({2026, 12, 31}, Shipped());
    EXPECT_FALSE(DailyPlay::LoadRecord(*tomorrow)->rtTileMap);
    ASSERT_TRUE(GameSelection::SelectLevel(playerProgress, 1, 1, &error)) << error;
    EXPECT_FALSE(DailyPlay::Current(playerProgress));
}
