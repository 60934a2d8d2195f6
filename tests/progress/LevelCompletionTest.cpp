#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/Constant.h"
#include "content/LevelProgress.h"
#include "content/PlayerProgress.h"
#include "engine/Settings.h"
#include "progress/BoosterStock.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSelection.h"
#include "progress/LevelCompletion.h"
#include "progress/TimeCredit.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/ReadRecord.h"

namespace {

// Two worlds of levels a, b (world 1) and c (world 2); world 2 brings theme 2.
class LevelCompletionTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::Settings::DeleteAll();
        WriteResource("data/worlds", R"({"dataList":[{"worldID":1,"title":"Orchard","isLocked":false},)"
                                     R"({"worldID":2,"title":"Meadow","isLocked":true}]})");
        WriteResource("data/world_1/levels", Levels({{1, false}, {2, true}}));
        WriteResource("data/world_2/levels", Levels({{1, true}}));
        WriteResource("themes",
                      R"({"gameThemes":[{"itemID":1,"unlockWorld":1,"active":true,"isLocked":false},)"
                      R"({"itemID":2,"unlockWorld":2,"isLocked":true},)"
                      R"({"itemID":3,"unlockWorld":2,"isLocked":true}]})");
        // 30 tiles on one layer, three rows of ten.
        TileMap tiles;
        CellLayer layer(0);
        for (int i = 0; i < 30; ++i) layer.arrayTile.push_back(*layer.NewTile((i / 10) * 2, (i % 10) * 2));
        tiles.AppendLayer(std::move(layer));
        tiles.totalTile = 30;
        tiles.totalArt = 3;
        const std::string map = tiles.ToJsonText();
        for (const char* name : {"data/world_1/1", "data/world_1/2", "data/world_2/1"})
            WriteResource(name, map);
        GameSelection::EnsureProgressLoaded(playerProgress);
    }

    static std::string Levels(std::initializer_list<std::pair<int, bool>> levels) {
        std::string out = R"({"dataList":[)";
        bool first = true;
        for (auto [id, locked] : levels) {
            if (!first) out += ",";
            first = false;
            out += R"({"levelID":)" + std::to_string(id) + R"(,"title":")" + std::to_string(id) +
                   R"(","isLocked":)" + (locked ? "true" : "false") +
                   R"(,"levelReward":{"oneStarCoin":5,"twoStarCoin":10,"threeStarCoin":20}})";
        }
        return out + "]}";
    }

    // The selected level as a game that has just made its last match with this credit.
    std::unique_ptr<GameOnProgress> Won(int world, int level, int timeProgress) {
        std::string error;
        EXPECT_TRUE(GameSelection::SelectLevel(playerProgress, world, level, &error)) << error;
        auto record = GameOnProgress::Load(world, level);
        EXPECT_TRUE(record);
        record->timeProgress = timeProgress;
        record->currentMatches = record->totalMatches;
        return record;
    }

    GameConfig& Config() { return playerProgress.Config(); }

    // The player has got as far as level 2 of world 1.
    void ReachSecondLevel() {
        auto levels = GameLevelDataList::Obtain(playerProgress, 1);
        levels->dataList[1].isLocked = false;
        ASSERT_TRUE(levels->Save(1));
        Config().worldID = 1;
        Config().levelID = 2;
    }

    GameLevelDataList SavedLevels(int world) {
        return testsupport::ReadRecord<GameLevelDataList>(ArchiveText("world_" + std::to_string(world)));
    }
};

}  // namespace

TEST(LevelCompletionRules, StarsFollowTheTimeCredit) {
    const std::pair<int, int> cases[] = {{30, 3}, {24, 3}, {23, 2}, {15, 2}, {14, 1}, {6, 1}, {5, 0}, {0, 0}};
    for (auto [credit, stars] : cases) EXPECT_EQ(LevelCompletion::StarsFor(credit, 30), stars) << credit;
}

TEST(LevelCompletionRules, CountdownTakesOneUnitAFrameAndNeverGoesBelowEmpty) {
    float countUp = 0;
    int32_t credit = 2;
    EXPECT_FALSE(TimeCredit::Tick(countUp, credit, 4.9));
    EXPECT_TRUE(TimeCredit::Tick(countUp, credit, 0.2));
    EXPECT_EQ(credit, 1);
    // A minute away is worked off one unit per frame.
    int frames = 0;
    TimeCredit::Tick(countUp, credit, 60.0);
    ++frames;
    while (TimeCredit::Tick(countUp, credit, 1.0 / 60)) ++frames;
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(credit, 0);
    EXPECT_FLOAT_EQ(TimeCredit::FillWidth(866, 0, 30), 56);
    EXPECT_FLOAT_EQ(TimeCredit::FillWidth(866, 30, 30), 856);
    EXPECT_FLOAT_EQ(TimeCredit::FillWidth(866, 3, 0), 56);
}

TEST_F(LevelCompletionTest, RewardsPayOnlyForBetterStars) {
    struct Case {
        const char* name;
        int oldStars;
        int credit;
        int shownCoins;
        int paidCoins;
        int addedStars;
    } cases[] = {
        {"first win, no star", 0, 5, 0, 0, 0},    {"first win, one star", 0, 6, 5, 5, 1},
        {"two stars after one", 1, 15, 10, 5, 1}, {"three stars after one", 1, 24, 20, 15, 2},
        {"same stars again", 2, 15, 0, 0, 0},     {"fewer stars again", 3, 6, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto record = Won(1, 1, c.credit);
        playerProgress.GetCurrentGameLevel()->totalStar = c.oldStars;
        const GameConfig before = Config();
        LevelCompletion::Outcome out = LevelCompletion::ApplyWin(playerProgress, *record);
        EXPECT_EQ(out.coins, c.shownCoins) << c.name;
        EXPECT_EQ(Config().totalCoin - before.totalCoin, c.paidCoins) << c.name;
        EXPECT_EQ(Config().totalStar - before.totalStar, c.addedStars) << c.name;
        EXPECT_EQ(testsupport::ReadRecord<GameConfig>(ArchiveText("game_config")).totalCoin,
                  Config().totalCoin)
            << c.name;
        // The game in progress is back to a fresh deal, on disk too.
        EXPECT_FALSE(record->rtTileMap);
        auto stored = GameOnProgress::Load(1, 1);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->currentMatches, 0);
        EXPECT_EQ(stored->timeProgress, 0);
    }
}

TEST_F(LevelCompletionTest, TheFurthestLevelUnlocksTheNextAndCountsForTheRateRequest) {
    // Not the furthest: the furthest stays where it is and the counters stay away.
    Config().worldID = 1;
    Config().levelID = 2;
    auto replay = Won(1, 1, 30);
    LevelCompletion::ApplyWin(playerProgress, *replay);
    EXPECT_EQ(Config().levelID, 2);
    EXPECT_EQ(testsupport::ReadRecord<GameConfig>(ArchiveText("game_config")).levelID, 2);
    EXPECT_FALSE(engine::Settings::HasKey(Constant::PREF_TOTAL_GAMES));

    Config().levelID = 1;
    auto levels = SavedLevels(1);
    levels.dataList[1].isLocked = true;
    ASSERT_TRUE(levels.Save(1));
    auto first = Won(1, 1, 0);
    LevelCompletion::Outcome out = LevelCompletion::ApplyWin(playerProgress, *first);
    EXPECT_EQ(out.stars, 0);
    EXPECT_FALSE(SavedLevels(1).dataList[1].isLocked) << "a win with no star still unlocks";
    EXPECT_EQ(testsupport::ReadRecord<GameConfig>(ArchiveText("game_config")).levelID, 2);
    EXPECT_EQ(engine::Settings::GetInt(Constant::PREF_TOTAL_GAMES, -5), 1);
    EXPECT_EQ(engine::Settings::GetInt(Constant::PREF_ASK, -5), 0);

    engine::Settings::SetInt(Constant::PREF_VERSION, Constant::VersionCode);
    auto second = Won(1, 2, 0);
    LevelCompletion::ApplyWin(playerProgress, *second);
    EXPECT_EQ(engine::Settings::GetInt(Constant::PREF_TOTAL_GAMES, -5), 2);
}

// Balances and counters at the top of their 32 bits stay there instead of wrapping negative.
TEST_F(LevelCompletionTest, AWinAtTheTopOfEveryCounterSaturates) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    Config().worldID = 1;
    Config().levelID = 1;
    Config().totalCoin = MAX - 5;
    Config().totalStar = MAX - 1;
    engine::Settings::SetInt(Constant::PREF_VERSION, Constant::VersionCode);
    engine::Settings::SetInt(Constant::PREF_TOTAL_GAMES, MAX);
    auto record = Won(1, 1, 30);
    LevelCompletion::Outcome out = LevelCompletion::ApplyWin(playerProgress, *record);
    EXPECT_EQ(out.coins, 20);
    EXPECT_EQ(Config().totalCoin, MAX);
    EXPECT_EQ(Config().totalStar, MAX);
    EXPECT_EQ(engine::Settings::GetInt(Constant::PREF_TOTAL_GAMES, -5), MAX);
    const GameConfig saved = testsupport::ReadRecord<GameConfig>(ArchiveText("game_config"));
    EXPECT_EQ(saved.totalCoin, MAX);
    EXPECT_EQ(saved.totalStar, MAX);
}

TEST_F(LevelCompletionTest, TheLastLevelOfAWorldOpensTheNextWorldWithOneTheme) {
    ReachSecondLevel();
    auto record = Won(1, 2, 30);
    LevelCompletion::Outcome out = LevelCompletion::ApplyWin(playerProgress, *record);
    EXPECT_TRUE(out.unlockedWorld);
    EXPECT_FALSE(testsupport::ReadRecord<GameWorldDataList>(ArchiveText("game_worlds")).dataList[1].isLocked);
    EXPECT_FALSE(SavedLevels(2).dataList[0].isLocked);
    GameConfig saved = testsupport::ReadRecord<GameConfig>(ArchiveText("game_config"));
    EXPECT_EQ(saved.worldID, 2);
    EXPECT_EQ(saved.levelID, 1);
    EXPECT_EQ(saved.totalCoin, 300 + 20);
    EXPECT_EQ(saved.unlockThemes, (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(playerProgress.gameThemeDataList->SearchTheme(2)->isLocked);
    EXPECT_TRUE(playerProgress.gameThemeDataList->SearchTheme(3)->isLocked);

    // Next goes to the new world's first level; after the last world there is none.
    ASSERT_TRUE(LevelCompletion::SelectNextLevel(playerProgress));
    EXPECT_EQ(playerProgress.GetCurrentGameWorld()->worldID, 2);
    EXPECT_EQ(playerProgress.GetCurrentGameLevel()->levelID, 1);
    EXPECT_FALSE(LevelCompletion::SelectNextLevel(playerProgress));
}

// A player who finished the last world of an earlier version (or was killed between the level
// list and the world list of that win) finds the next world open at the next start; a win
// without a star cannot be told from no win, and an open next world is left as it is.
TEST_F(LevelCompletionTest, AFinishedWorldOpensTheWorldAfterItAtTheNextStart) {
    struct Case {
        int lastLevelStars;
        bool lastLevelLocked;
        bool opened;
    };
    // A last level with stars was won, so it was reached even where its list says locked.
    for (const Case c : {Case{2, false, true}, Case{0, false, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.lastLevelStars);
        // Each case is its own player: the record knows no stars but the list's.
        Config().worldStars.clear();
        std::filesystem::remove(DataPath("world_1"));
        ReachSecondLevel();
        auto levels = GameLevelDataList::Obtain(playerProgress, 1);
        levels->dataList[1].isLocked = c.lastLevelLocked;
        levels->dataList[1].totalStar = c.lastLevelStars;
        ASSERT_TRUE(levels->Save(1));
        playerProgress.gameWorldDataList->dataList[1].isLocked = true;

        EXPECT_EQ(LevelCompletion::OpenTheWorldAfterAFinishedOne(playerProgress), c.opened);
        const bool worldOpen = !playerProgress.gameWorldDataList->dataList[1].isLocked;
        EXPECT_EQ(worldOpen, c.opened);
        if (c.opened) {
            EXPECT_FALSE(
                testsupport::ReadRecord<GameWorldDataList>(ArchiveText("game_worlds")).dataList[1].isLocked);
            EXPECT_FALSE(SavedLevels(2).dataList[0].isLocked);
            GameConfig saved = testsupport::ReadRecord<GameConfig>(ArchiveText("game_config"));
            EXPECT_EQ(saved.worldID, 2);
            EXPECT_EQ(saved.levelID, 1);
            // Once open, nothing more to do.
            EXPECT_FALSE(LevelCompletion::OpenTheWorldAfterAFinishedOne(playerProgress));
        }
    }
}

TEST_F(LevelCompletionTest, NextOnTheLastLevelFetchesAMissingLevelList) {
    ReachSecondLevel();
    std::string error;
    ASSERT_TRUE(GameSelection::SelectLevel(playerProgress, 1, 1, &error)) << error;
    ASSERT_TRUE(LevelCompletion::SelectNextLevel(playerProgress));
    EXPECT_EQ(playerProgress.GetCurrentGameLevel()->levelID, 2);
    ASSERT_TRUE(LevelCompletion::SelectNextLevel(playerProgress));
    EXPECT_EQ(playerProgress.GetCurrentGameWorld()->worldID, 2);
    EXPECT_FALSE(playerProgress.GetCurrentGameLevel()->isLocked);
    EXPECT_FALSE(SavedLevels(2).dataList[0].isLocked);
    EXPECT_FALSE(testsupport::ReadRecord<GameWorldDataList>(ArchiveText("game_worlds")).dataList[1].isLocked);
}

TEST_F(LevelCompletionTest, AFailedWriteLeavesEveryOtherFileWhole) {
    auto record = Won(1, 1, 30);
    // A folder where the level list goes: its write fails as a full or broken disk would.
    std::filesystem::remove(DataPath("world_1"));
    std::filesystem::create_directory(DataPath("world_1"));
    LevelCompletion::ApplyWin(playerProgress, *record);
    EXPECT_TRUE(std::filesystem::is_directory(DataPath("world_1")));
    EXPECT_EQ(testsupport::ReadRecord<GameConfig>(ArchiveText("game_config")).totalCoin, 320);
    EXPECT_EQ(GameOnProgress::Load(1, 1)->currentMatches, 0);
}

TEST_F(LevelCompletionTest, LevelChoiceRefusesWhatDoesNotExistOrIsLocked) {
    struct Case {
        int world;
        int level;
        const char* error;
    } cases[] = {
        {9, 1, "world 9 does not exist"},
        {2, 1, "world 2 is locked"},
        {1, 7, "world 1 has no level 7"},
        {1, 2, "level 2 of world 1 is locked"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(GameSelection::SelectLevel(playerProgress, c.world, c.level, &error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(playerProgress.selectedGameWorldIndex, -1);
    std::string error;
    ASSERT_TRUE(GameSelection::SelectLevel(playerProgress, 1, 1, &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(DataPath("onprogress_1_1")));
    EXPECT_EQ(Config().worldID, 1) << "a new player's furthest level is the first one";
    EXPECT_EQ(Config().levelID, 1);
}

TEST_F(LevelCompletionTest, BoostersAreBoughtForExactlyTheirPrice) {
    Config().totalCoin = 299;
    Config().totalUndo = 0;
    EXPECT_EQ(BoosterStock::BadgeText(BoosterStock::Count(playerProgress, BoosterStock::BONUS_KIND_UNDO)),
              "+");
    EXPECT_TRUE(BoosterStock::BuyWithCoins(playerProgress, BoosterStock::BONUS_KIND_UNDO));
    EXPECT_FALSE(BoosterStock::BuyWithCoins(playerProgress, BoosterStock::BONUS_KIND_UNDO))
        << "149 coins left";
    EXPECT_EQ(Config().totalCoin, 149);
    EXPECT_EQ(Config().totalUndo, 3);
    Config().totalCoin = 150;
    EXPECT_TRUE(BoosterStock::BuyWithCoins(playerProgress, BoosterStock::BONUS_KIND_HINT));
    EXPECT_EQ(Config().totalCoin, 0);
    BoosterStock::GrantVideoReward(playerProgress, BoosterStock::BONUS_KIND_SHUFFLE);
    EXPECT_EQ(Config().totalShuffle, 6);
    GameConfig saved = testsupport::ReadRecord<GameConfig>(ArchiveText("game_config"));
    EXPECT_EQ(saved.totalHint, 8);
    EXPECT_EQ(saved.totalShuffle, 6);
    EXPECT_EQ(BoosterStock::BadgeText(3), "3");
}

namespace {

namespace fs = std::filesystem;

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy(entry.path(), to / entry.path().filename());
}

}  // namespace

// A kill can strike between any two writes of a win. Whatever the game finds when it starts
// again, and the player then plays the saved game's end once more where one was left behind,
// the statistics hold the win exactly once.
TEST_F(LevelCompletionTest, AKillBetweenTheWritesOfAWinNeitherCountsItTwiceNorLosesIt) {
    const int32_t total = Won(1, 1, 30)->totalMatches;
    // The game as saved at the last pause, one match before the end.
    auto paused = GameOnProgress::Load(1, 1);
    paused->currentMatches = total - 1;
    paused->timeProgress = 30;
    paused->NameDeal();
    paused->playMillis = 41000;
    ASSERT_TRUE(paused->Save());
    const fs::path before = root / "before", after = root / "after";
    CopyFolder(dataDir, before);

    auto finishSavedGame = [&] {
        std::string error;
        ASSERT_TRUE(GameSelection::SelectLevel(playerProgress, 1, 1, &error)) << error;
        auto record = GameOnProgress::Load(1, 1);
        ASSERT_TRUE(record);
        if (record->currentMatches == 0) return;  // the win cleared it: nothing left to play
        record->currentMatches = total;
        LevelCompletion::ApplyWin(playerProgress, *record);
    };
    finishSavedGame();
    CopyFolder(dataDir, after);
    // The files the win wrote, in the order it writes them.
    std::vector<std::string> written;
    for (const char* name :
         {"game_stats", "settings.json", "game_config", "world_1", "game_worlds", "onprogress_1_1"}) {
        if (!fs::exists(after / name)) continue;
        if (!fs::exists(before / name) || ReadFile(before / name) != ReadFile(after / name))
            written.push_back(name);
    }
    ASSERT_GE(written.size(), 3u);
    ASSERT_EQ(written.front(), "game_stats");
    ASSERT_EQ(written.back(), "onprogress_1_1");

    for (size_t kill = 0; kill <= written.size(); ++kill) {
        SCOPED_TRACE("killed after " + std::to_string(kill) + " writes");
        CopyFolder(before, dataDir);
        for (size_t i = 0; i < kill; ++i)
            fs::copy_file(after / written[i], dataDir / written[i], fs::copy_options::overwrite_existing);
        playerProgress.Reset();
        GameSelection::EnsureProgressLoaded(playerProgress);
        finishSavedGame();
        playerProgress.Reset();
        playerProgress.LoadGameStatistics();
        const GameStatistics& stats = playerProgress.Statistics();
        EXPECT_EQ(stats.gamesPlayed, 1);
        EXPECT_EQ(stats.gamesWon, 1);
        EXPECT_EQ(stats.currentStreak, 1);
        EXPECT_EQ(stats.totalTilesCleared, 30);
        ASSERT_NE(stats.BestTimeOf(1, 1), nullptr);
        EXPECT_EQ(stats.BestTimeOf(1, 1)->bestMillis, 41000);
        // Paid exactly once, and the lists tell the same story as the record once read.
        GameSelection::EnsureProgressLoaded(playerProgress);
        EXPECT_EQ(Config().totalCoin, 320);
        EXPECT_EQ(Config().totalStar, 3);
        EXPECT_EQ(Config().levelID, 2);
        auto levels = GameLevelDataList::Obtain(playerProgress, 1);
        ASSERT_TRUE(levels);
        EXPECT_EQ(levels->dataList[0].totalStar, 3);
        EXPECT_FALSE(levels->dataList[1].isLocked);
        EXPECT_EQ(SavedLevels(1).dataList[0].totalStar, 3);
    }
}

// The record written and the level list not (a kill between, or a list write that failed) is
// brought together when the list is next read; a list ahead of a record that knows the world (the
// record's write never landed) is paid then, once. A record from before it kept stars adopts them.
TEST_F(LevelCompletionTest, AListAndTheRecordAreBroughtTogetherWhenTheListIsRead) {
    struct Case {
        const char* what;
        const char* known;  // the record's copy of world 1's stars, or null for none
        int listStars;      // level 1's stars in the saved list
        int coins, stars;   // the record afterwards
        int levelStars;     // level 1 afterwards
    };
    const Case cases[] = {
        {"list behind the record", "3", 0, 300, 0, 3},
        {"list ahead of the record", "1", 3, 315, 2, 3},
        {"in step", "2", 2, 300, 0, 2},
        {"a record from before it kept stars", nullptr, 2, 300, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playerProgress.Reset();
        GameSelection::EnsureProgressLoaded(playerProgress);
        std::filesystem::remove(DataPath("world_1"));
        GameLevelDataList levels = *GameLevelDataList::Obtain(playerProgress, 1);
        Config().totalCoin = 300;
        Config().totalStar = 0;
        Config().worldStars.clear();
        if (c.known) Config().worldStars.push_back({1, c.known});
        Config().worldID = 1;
        Config().levelID = 2;
        playerProgress.UpdateGameConfig();
        levels.dataList[0].totalStar = c.listStars;
        levels.dataList[1].isLocked = true;
        ASSERT_TRUE(levels.Save(1));

        auto read = GameLevelDataList::Obtain(playerProgress, 1);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->dataList[0].totalStar, c.levelStars);
        EXPECT_FALSE(read->dataList[1].isLocked) << "the record's furthest level opens";
        const GameConfig saved = testsupport::ReadRecord<GameConfig>(ArchiveText("game_config"));
        EXPECT_EQ(saved.totalCoin, c.coins);
        EXPECT_EQ(saved.totalStar, c.stars);
        EXPECT_EQ(saved.KnownStars(1, 0), c.levelStars);
        EXPECT_EQ(SavedLevels(1).dataList[0].totalStar, c.levelStars);
        // Once together, reading again changes nothing.
        EXPECT_FALSE(LevelProgress::Reconcile(playerProgress, 1, *read));
        EXPECT_EQ(playerProgress.Config().totalCoin, c.coins);
    }
}

// Giving up counts once; the fresh deal after it is a new game with a new name.
TEST_F(LevelCompletionTest, ALossCountsOnceAndBreaksTheStreak) {
    auto won = Won(1, 1, 30);
    LevelCompletion::ApplyWin(playerProgress, *won);
    auto lost = GameOnProgress::Load(1, 1);
    lost->currentMatches = 4;
    EXPECT_TRUE(LevelCompletion::CountLoss(playerProgress, *lost));
    EXPECT_FALSE(LevelCompletion::CountLoss(playerProgress, *lost));
    playerProgress.LoadGameStatistics();
    const GameStatistics& stats = playerProgress.Statistics();
    EXPECT_EQ(stats.gamesPlayed, 2);
    EXPECT_EQ(stats.gamesWon, 1);
    EXPECT_EQ(stats.currentStreak, 0);
    EXPECT_EQ(stats.bestStreak, 1);
    EXPECT_EQ(stats.totalTilesCleared, 30 + 12);
    EXPECT_EQ(stats.WinRatePercent(), 50);
    lost->ResetToPrepared();
    EXPECT_EQ(lost->dealID, 0);
    EXPECT_NE(lost->NameDeal(), 0);
    EXPECT_TRUE(LevelCompletion::CountLoss(playerProgress, *lost));
}

// A damaged level list is kept aside and rebuilt on the shipped one from what the other files know:
// the record's copy of the stars, its furthest level, the best times and the games in progress.
// Stars that nothing could tell back are told to the player, once.
TEST_F(LevelCompletionTest, ADamagedLevelListIsRebuiltFromWhatTheOtherFilesKnow) {
    struct Case {
        const char* what;
        const char* known;   // the record's copy of world 1's stars, or null for none
        int furthestLevel;   // the record's furthest level in world 1
        bool wonFirstLevel;  // the statistics hold a best time of level 1
        int stars1, stars2;  // level 1 and 2 afterwards
        bool open2;          // level 2 afterwards
        bool told;
    };
    const Case cases[] = {
        {"the record knows the stars", "32", 2, false, 3, 2, true, false},
        {"an old record, furthest at level 2", nullptr, 2, false, 0, 0, true, true},
        {"an old record, a best time of level 1", nullptr, 1, true, 0, 0, true, true},
        {"an old record with no stars to lose", nullptr, 1, false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playerProgress.Reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        GameSelection::EnsureProgressLoaded(playerProgress);
        std::vector<std::string> told;
        playerProgress.SetNoticeListener([&](const std::string& message) { told.push_back(message); });
        Config().worldID = 1;
        Config().levelID = c.furthestLevel;
        Config().totalStar = c.furthestLevel == 2 || c.wonFirstLevel ? 5 : 0;
        if (c.known) Config().worldStars.push_back({1, c.known});
        playerProgress.UpdateGameConfig();
        if (c.wonFirstLevel) {
            playerProgress.Statistics().CountWin(77, 1, 1, 30000, 30);
            playerProgress.UpdateGameStatistics();
        }
        WriteFile(DataPath("world_1"), "PK\x03\x04 damaged");

        auto levels = GameLevelDataList::Obtain(playerProgress, 1);
        ASSERT_TRUE(levels);
        EXPECT_TRUE(std::filesystem::exists(DataPath("world_1.damaged")));
        EXPECT_EQ(levels->dataList[0].totalStar, c.stars1);
        EXPECT_EQ(levels->dataList[1].totalStar, c.stars2);
        EXPECT_FALSE(levels->dataList[0].isLocked);
        EXPECT_EQ(!levels->dataList[1].isLocked, c.open2);
        const GameLevelDataList saved = SavedLevels(1);
        EXPECT_EQ(saved.dataList[0].totalStar, c.stars1);
        EXPECT_EQ(!saved.dataList[1].isLocked, c.open2);
        EXPECT_EQ(told,
                  c.told ? std::vector<std::string>{Constant::ERROR_STARS_LOST} : std::vector<std::string>{});
        playerProgress.SetNoticeListener({});
    }
}
