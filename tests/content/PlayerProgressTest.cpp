/*
 * Checks the life of the player's record, from first start through loading, repair and saving.
 * InitLocalData is the entry: it reads the theme and chest resources and the game_config archive,
 * settles the theme choice and the daily chest, and writes the record when it is new or had to
 * change. Tests lay down an archive or a resource, start, then compare Config() in memory with
 * RecordOnDisk(), because the two can drift apart when a save is refused. Later tests cover
 * boosters, star chests and the world and level lookups, which work on the lists held by
 * playerProgress.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/Constant.h"
#include "content/GlobalData.h"
#include "content/PlayerProgress.h"
#include "content/ZipUtil.h"
#include "core/AtomicFile.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/ReadRecord.h"

namespace {

// The rows are written as bare braces, so field order matters: {0, true, false} is a theme in use
// and unlocked, {1, false, true} is idle and locked.
struct ThemeRow {
    int32_t itemID;
    bool active;
    bool isLocked;
};

// The text comes from the list's own ToJsonText, so its keys are the ones the loader reads and
// need no second spelling here.
std::string ThemesJson(const std::vector<ThemeRow>& rows) {
    GameThemeDataList themes;
    for (const auto& row : rows) {
        GameTheme theme;
        theme.itemID = row.itemID;
        theme.title = "Theme " + std::to_string(row.itemID);
        theme.active = row.active;
        theme.isLocked = row.isLocked;
        themes.gameThemes.push_back(theme);
    }
    return themes.ToJsonText();
}

// Returns all the active ids in catalogue order. GetActiveTheme stops at the first, so it would
// hide a second flag left set by mistake.
std::vector<int32_t> ActiveIds(const PlayerProgress& playerProgress) {
    std::vector<int32_t> ids;
    for (const auto& theme : playerProgress.gameThemeDataList->gameThemes) {
        if (theme.active) ids.push_back(theme.itemID);
    }
    return ids;
}

// Reads the flags in the catalogue, not the record's unlockThemes. The two may differ: a theme
// that ships unlocked counts here without being in the record, and a recorded id that left the
// catalogue does not.
std::vector<int32_t> UnlockedIds(const PlayerProgress& playerProgress) {
    std::vector<int32_t> ids;
    for (const auto& theme : playerProgress.gameThemeDataList->gameThemes) {
        if (!theme.isLocked) ids.push_back(theme.itemID);
    }
    return ids;
}

}  // namespace

class PlayerProgressTest : public ContentTest {
  protected:
    // The base SetUp empties the folders and points the resource root at them, so the resources
    // can only be written after it. InitLocalData is left to each test, which may want to place a
    // record first.
    void SetUp() override {
        ContentTest::SetUp();
        WriteResource("themes",
                      ThemesJson({{0, true, false}, {1, false, true}, {2, false, false}, {3, false, true}}));
        // Silver has no "gained" and no "rewardBonus", so the table also shows that those keys may
        // be absent.
        WriteResource("chest_reward",
                      R"({"chestRewards":[{"title":"Bronze","totalStar":10,"gained":false,)"
                      R"("rewardBonus":[{"bonusKind":1,"amount":100}]},{"title":"Silver","totalStar":25}]})");
    }

    // Writes the archive without going through playerProgress, so a record can be in place before
    // the first load. The password and the entry name RAW must be the ones the loader uses, or the
    // record counts as unreadable.
    void SaveRecord(const GameConfig& config) const {
        ZipUtil::WriteZipFile(DataPath("game_config").string(), Constant::PASSWORD, "RAW",
                              config.ToJsonText());
    }

    // Goes by name alone, so numbered copies are counted as well, and so would be a folder with
    // such a name.
    int32_t DamagedCopies() const {
        int32_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            if (LocalArchive::IsDamagedCopyName(entry.path().filename().string())) ++count;
        return count;
    }

    // Searches all the kept copies, since the name a copy gets depends on which ones were free at
    // the time.
    bool KeptCopyHolds(const std::string& bytes) const {
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            if (LocalArchive::IsDamagedCopyName(entry.path().filename().string()) &&
                ReadFile(entry.path()) == bytes)
                return true;
        return false;
    }

    // Opens and parses the archive afresh on each call, so it shows what the next start would find
    // and not what memory holds.
    GameConfig RecordOnDisk() const {
        return testsupport::ReadRecord<GameConfig>(ArchiveText("game_config"));
    }
};

TEST_F(PlayerProgressTest, FirstStartWritesANewRecordWithTheShippedUnlockedThemes) {
    playerProgress.InitLocalData();

    const GameConfig& config = playerProgress.Config();
    EXPECT_EQ(config.totalShuffle, 5);
    EXPECT_EQ(config.totalHint, 5);
    EXPECT_EQ(config.totalUndo, 5);
    EXPECT_EQ(config.totalCoin, 300);
    EXPECT_EQ(config.worldID, -1);
    EXPECT_EQ(config.levelID, -1);
    EXPECT_TRUE(config.soundEnable && config.musicEnable && config.vibraEnable);
    // Themes 0 and 2 ship unlocked and are taken in catalogue order; theme 0 is also the shipped
    // active one.
    EXPECT_EQ(config.unlockThemes, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(config.themeID, 0);
    EXPECT_EQ(ActiveIds(playerProgress), (std::vector<int32_t>{0}));
    EXPECT_EQ(config.daily, "20260315");
    // The clock stands at 10:30, but a daily reset stores midnight of the day.
    EXPECT_EQ(config.askTime, "20260315000000");

    ASSERT_TRUE(std::filesystem::exists(DataPath("game_config")));
    // Equal texts mean the save came after the theme choice and the daily reset; an earlier one
    // would lack them.
    EXPECT_EQ(ArchiveText("game_config"), config.ToJsonText());
    // An absent record is a first start, not damage, so nothing is put aside.
    EXPECT_FALSE(std::filesystem::exists(DataPath("game_config.damaged")));
    ASSERT_EQ(playerProgress.chestRewardDataList->chestRewards.size(), 2u);
    EXPECT_EQ(playerProgress.chestRewardDataList->chestRewards[1].title, "Silver");
}

TEST_F(PlayerProgressTest, FirstStartThemeChoiceFollowsTheCatalogueFlags) {
    struct Case {
        const char* what;
        std::vector<ThemeRow> catalogue;
        std::vector<int32_t> unlockThemes;
        int32_t themeID;
    };
    // In the last case theme 6 is active but locked, so it does not count. Theme 5 is unlocked and
    // put in use, and the active flag of 6 has to be cleared.
    const std::vector<Case> cases = {
        {"two unlocked and active: the later wins",
         {{5, true, false}, {6, false, true}, {7, true, false}},
         {5, 7},
         7},
        {"unlocked but none active: the first unlocked",
         {{5, false, true}, {6, false, false}, {7, false, false}},
         {6, 7},
         6},
        {"active but locked does not count", {{5, true, true}, {6, false, false}}, {6}, 6},
        {"nothing unlocked: the first theme is unlocked", {{5, false, true}, {6, true, true}}, {5}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the record written by the case before would be loaded, and its theme choice
        // would decide instead of the catalogue flags.
        std::filesystem::remove(DataPath("game_config"));
        WriteResource("themes", ThemesJson(c.catalogue));
        playerProgress.InitLocalData();
        EXPECT_EQ(playerProgress.Config().unlockThemes, c.unlockThemes);
        EXPECT_EQ(playerProgress.Config().themeID, c.themeID);
        EXPECT_EQ(ActiveIds(playerProgress), std::vector<int32_t>{c.themeID});
        EXPECT_EQ(playerProgress.gameThemeDataList->GetActiveTheme()->itemID, c.themeID);
        EXPECT_EQ(RecordOnDisk().themeID, c.themeID);
    }
}

TEST_F(PlayerProgressTest, SavedRecordRebuildsThemeFlagsWithoutRewriting) {
    GameConfig saved;
    saved.totalCoin = 4321;
    saved.unlockThemes = {3, 99, 0};  // 99 left the catalogue
    saved.themeID = 3;
    SaveRecord(saved);
    std::string before = ReadFile(DataPath("game_config"));

    playerProgress.InitLocalData();

    EXPECT_EQ(playerProgress.Config().totalCoin, 4321);
    // Id 99 stays in the record although no catalogue entry can carry its flag; loading does not
    // trim what the player unlocked.
    EXPECT_EQ(playerProgress.Config().unlockThemes, (std::vector<int32_t>{3, 99, 0}));
    EXPECT_EQ(UnlockedIds(playerProgress), (std::vector<int32_t>{0, 2, 3}));  // 2 ships unlocked
    EXPECT_EQ(ActiveIds(playerProgress),
              (std::vector<int32_t>{3}));  // the shipped active flag of 0 is cleared
    // Nothing had to be repaired, so the start must leave the archive's bytes as they were.
    EXPECT_EQ(ReadFile(DataPath("game_config")), before);
}

TEST_F(PlayerProgressTest, RecordWithOnlyHalfAThemeChoiceIsGivenTheFirstStartThemes) {
    struct Case {
        const char* what;
        std::vector<int32_t> unlockThemes;
        int32_t themeID;
    };
    // The two theme fields count only together. If either is unset, both are replaced by the
    // first-start choice of 0 and 2, so even the unlocked theme 3 of the first case is dropped.
    const std::vector<Case> cases = {
        {"themes unlocked but none in use", {3}, -1},
        {"a theme in use but none unlocked", {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameConfig saved;
        saved.totalCoin = 777;
        saved.unlockThemes = c.unlockThemes;
        saved.themeID = c.themeID;
        SaveRecord(saved);

        playerProgress.InitLocalData();

        EXPECT_EQ(playerProgress.Config().unlockThemes, (std::vector<int32_t>{0, 2}));
        EXPECT_EQ(playerProgress.Config().themeID, 0);
        EXPECT_EQ(ActiveIds(playerProgress), (std::vector<int32_t>{0}));
        EXPECT_EQ(UnlockedIds(playerProgress), (std::vector<int32_t>{0, 2}));
        GameConfig disk = RecordOnDisk();
        EXPECT_EQ(disk.themeID, 0);
        // Only the theme choice is replaced; the coins of the same record have to survive the
        // repair and the save after it.
        EXPECT_EQ(disk.totalCoin, 777);
    }
}

TEST_F(PlayerProgressTest, ThemeInUseMissingFromTheCatalogueFallsBackToAnUnlockedOne) {
    GameConfig saved;
    saved.unlockThemes = {42, 2};
    saved.themeID = 42;
    SaveRecord(saved);

    playerProgress.InitLocalData();

    // The replacement comes from the player's own unlocks: 42 is not in the catalogue, 2 is. Theme
    // 0 ships unlocked and active, yet it is not chosen and loses its active flag.
    EXPECT_EQ(playerProgress.Config().themeID, 2);
    EXPECT_EQ(ActiveIds(playerProgress), (std::vector<int32_t>{2}));
    EXPECT_EQ(RecordOnDisk().themeID, 2);
    EXPECT_TRUE(engine::Log::Contains("THEME 42 NOT FOUND"));
}

TEST_F(PlayerProgressTest, MissingThemeCatalogueKeepsThePlayersUnlocks) {
    // SetUp wrote this resource. With no catalogue, theme 3 cannot be found either, but that must
    // not start the fallback, which would overwrite a choice that is still good.
    std::filesystem::remove(resourceDir / "themes.json");
    GameConfig saved;
    saved.unlockThemes = {3, 0};
    saved.themeID = 3;
    SaveRecord(saved);

    playerProgress.InitLocalData();

    // The list itself is present and merely empty, so callers can go through it without a null
    // check.
    EXPECT_TRUE(playerProgress.gameThemeDataList->gameThemes.empty());
    EXPECT_EQ(RecordOnDisk().unlockThemes, (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(RecordOnDisk().themeID, 3);
}

TEST_F(PlayerProgressTest, NewRecordIsWrittenAtOnceEvenWithoutAThemeCatalogue) {
    std::filesystem::remove(resourceDir / "themes.json");
    struct Case {
        const char* what;
        // Runs after the record of the case before has been removed, so it alone decides what the
        // start finds.
        std::function<void()> before;
    };
    const std::vector<Case> cases = {
        {"first start", [] {}},
        {"unreadable record", [&] { WriteFile(DataPath("game_config"), "not an archive"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(DataPath("game_config"));
        c.before();

        playerProgress.InitLocalData();

        ASSERT_TRUE(std::filesystem::exists(DataPath("game_config")));
        // With no catalogue there is no theme choice to trigger a save, so a new record must be
        // written for its own sake.
        EXPECT_EQ(ArchiveText("game_config"), playerProgress.Config().ToJsonText());
        EXPECT_EQ(RecordOnDisk().totalCoin, 300);
    }
}

TEST_F(PlayerProgressTest, DailyResetOnANewDayOnly) {
    GameConfig saved;
    saved.unlockThemes = {0};
    saved.themeID = 0;
    saved.daily = "20260314";
    saved.gainedDaily = true;
    saved.askTime = "20260314183000";
    SaveRecord(saved);

    playerProgress.InitLocalData();
    // The stored day was the 14th and the clock says the 15th. The chest opens again, askTime goes
    // back to midnight, and the new day is on disk at once.
    EXPECT_EQ(playerProgress.Config().daily, "20260315");
    EXPECT_FALSE(playerProgress.Config().gainedDaily);
    EXPECT_EQ(playerProgress.Config().askTime, "20260315000000");
    EXPECT_EQ(RecordOnDisk().daily, "20260315");

    // Collected later that day; starting again the same day leaves it alone.
    playerProgress.Config().gainedDaily = true;
    playerProgress.Config().askTime = "20260315101500";
    // The next InitLocalData reads the file again, so a change left in memory would be lost and
    // the check would prove nothing.
    playerProgress.UpdateGameConfig();
    SetToday(engine::DateTime(2026, 3, 15, 23, 59, 59));
    playerProgress.InitLocalData();
    EXPECT_TRUE(playerProgress.Config().gainedDaily);
    EXPECT_EQ(playerProgress.Config().askTime, "20260315101500");

    // Just past midnight is a new day.
    SetToday(engine::DateTime(2026, 3, 16, 0, 0, 1));
    playerProgress.InitLocalData();
    EXPECT_FALSE(playerProgress.Config().gainedDaily);
    EXPECT_EQ(playerProgress.Config().askTime, "20260316000000");
}

// Any day other than the stored one opens the chest, so a clock once set ahead locks nothing out;
// but a day already paid stays collected, so setting the clock back or forth pays no day twice.
TEST_F(PlayerProgressTest, ADayIsNeverPaidTwiceAndNoDayIsLockedOut) {
    GameConfig saved;
    saved.unlockThemes = {0};
    saved.themeID = 0;
    // A record from before paid days were kept: the 16th was collected.
    saved.daily = "20260316";
    saved.gainedDaily = true;
    saved.askTime = "20260316080000";
    SaveRecord(saved);
    // Steps build on each other: each start loads the record the step before it left, so their
    // order cannot be changed freely.
    struct Step {
        engine::DateTime now;
        bool collectedBefore;  // the chest is already collected for the day after the start
        bool collect;          // the player collects it then
    };
    const Step steps[] = {
        {engine::DateTime(2026, 3, 16, 9), true, false},   // the same day again
        {engine::DateTime(2026, 3, 15, 23), false, true},  // set back to a day never paid: it pays
        {engine::DateTime(2026, 3, 16, 10), true, false},  // forward to the paid 16th: it does not
        {engine::DateTime(2026, 3, 15, 8), true, false},   // back to the 15th, now paid
        {engine::DateTime(2027, 1, 5, 12), false, true},   // far ahead (a wrong clock): not locked out
        {engine::DateTime(2026, 3, 17, 7), false, true},   // the clock put right: the 17th still pays
        {engine::DateTime(2027, 1, 5, 12), true, false},   // the day paid while the clock was ahead
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now.Format("yyyyMMdd HH"));
        SetToday(step.now);
        playerProgress.InitLocalData();
        EXPECT_EQ(playerProgress.Config().daily, step.now.Format("yyyyMMdd"));
        EXPECT_EQ(playerProgress.Config().gainedDaily, step.collectedBefore);
        // Checked on disk as well, because the next step starts from the file and not from this
        // memory.
        EXPECT_EQ(RecordOnDisk().gainedDaily, step.collectedBefore);
        if (step.collect) {
            // Coins carry over from step to step, so the gain is measured from the amount held
            // just before collecting.
            const int32_t coins = playerProgress.Config().totalCoin;
            playerProgress.CollectDailyChest(50);
            EXPECT_EQ(RecordOnDisk().totalCoin, coins + 50);
            EXPECT_TRUE(RecordOnDisk().gainedDaily);
        }
    }

    // A stored day that is not a date does not lock the chest away for good.
    playerProgress.Config().daily = "garbage";
    playerProgress.Config().gainedDaily = false;
    playerProgress.UpdateGameConfig();
    SetToday(engine::DateTime(2026, 3, 18, 9));
    playerProgress.InitLocalData();
    EXPECT_FALSE(playerProgress.Config().gainedDaily);
    EXPECT_EQ(playerProgress.Config().daily, "20260318");
}

TEST_F(PlayerProgressTest, TheDailyChestsCoinsSaturateAndThePaidDaysStayFew) {
    playerProgress.InitLocalData();
    // Ten below the top, so 400 more coins would overflow; the total must stop at the maximum and
    // not turn negative.
    playerProgress.Config().totalCoin = std::numeric_limits<int32_t>::max() - 10;
    playerProgress.CollectDailyChest(400);
    EXPECT_EQ(RecordOnDisk().totalCoin, std::numeric_limits<int32_t>::max());
    GameConfig config;
    for (int day = 0; day < 500; ++day) {
        const std::string today =
            engine::DateTime(2026, 1, 1).AddSeconds(int64_t{day} * 86400).Format("yyyyMMdd");
        GlobalData::ApplyDailyReset(config, today, today + "000000");
        // The chest is marked as collected after the reset, so the reset of the following day
        // finds this one paid and adds it to the list.
        config.gainedDaily = true;
    }
    // The last day of the loop is paid but still the current one. Moving to another day puts it
    // through the same step as the others.
    GlobalData::ApplyDailyReset(config, "20300101", "20300101000000");
    // Five hundred paid days are cut down to the limit. The days dropped are not the newest: day
    // 499, which is 15 May 2027, is still known as paid.
    EXPECT_EQ(config.paidDays.size(), GameConfig::MAX_PAID_DAYS);
    EXPECT_TRUE(GlobalData::DailyChestPaid(
        config, engine::DateTime(2026, 1, 1).AddSeconds(int64_t{499} * 86400).Format("yyyyMMdd")));
}

TEST_F(PlayerProgressTest, UnreadableRecordIsKeptAsideAndReplacedByANewOne) {
    GameConfig rich;
    // Far from the 300 coins of a new record, so anything taken over from a damaged file would
    // show.
    rich.totalCoin = 99999;
    std::string good = rich.ToJsonText();
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> write;
    };
    const std::vector<Case> cases = {
        {"another password",
         [&](const std::string& p) { ZipUtil::WriteZipFile(p, "not-the-games-password-1234", "RAW", good); }},
        {"truncated archive",
         [&](const std::string& p) {
             ZipUtil::WriteZipFile(p, Constant::PASSWORD, "RAW", good);
             std::string bytes = ReadFile(p);
             // Half of a real archive keeps a valid beginning and loses its end.
             WriteFile(p, bytes.substr(0, bytes.size() / 2));
         }},
        {"not an archive", [&](const std::string& p) { WriteFile(p, good); }},
        {"empty file", [&](const std::string& p) { WriteFile(p, ""); }},
        {"no RAW entry",
         [&](const std::string& p) { ZipUtil::WriteZipFile(p, Constant::PASSWORD, "OTHER", good); }},
        {"text that does not parse",
         [&](const std::string& p) {
             // Here the archive opens normally and only its text is cut off, so the damage shows
             // at the parsing step.
             ZipUtil::WriteZipFile(p, Constant::PASSWORD, "RAW", good.substr(0, 40));
         }},
        {"wrong-typed key",
         [&](const std::string& p) {
             ZipUtil::WriteZipFile(p, Constant::PASSWORD, "RAW", R"({"totalCoin":"lots"})");
         }},
        // Once read as -2147483648 coins, 5 undos and 2 hints.
        {"fractions and counts past 32 bits",
         [&](const std::string& p) {
             // 4294967301 is 4294967296 + 5, so cutting it to 32 bits would give a believable 5.
             // Values that do not fit make the record damaged instead of being bent into range.
             ZipUtil::WriteZipFile(p, Constant::PASSWORD, "RAW",
                                   R"({"totalCoin":1e10,"totalUndo":4294967301,"totalHint":2.9})");
         }},
        {"a number past a double's range",
         [&](const std::string& p) {
             // The key is no field of the record; a number a double cannot hold still makes the
             // whole text unreadable.
             ZipUtil::WriteZipFile(p, Constant::PASSWORD, "RAW", R"({"x":1e400})");
         }},
        {"nesting no record has",
         [&](const std::string& p) {
             // A reader that calls itself for each bracket could run out of stack at 20000 levels,
             // so depth has to end in an error, not a crash.
             ZipUtil::WriteZipFile(p, Constant::PASSWORD, "RAW",
                                   "{\"x\":" + std::string(20000, '[') + std::string(20000, ']') + "}");
         }},
    };
    // An older damaged copy stays: each one goes under a name not yet taken, the oldest making
    // room only once all are taken.
    WriteFile(DataPath("game_config.damaged"), "older damage");
    // Starts at one for the older copy written just above.
    int32_t copies = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = DataPath("game_config").string();
        c.write(path);
        // Taken before the start, because InitLocalData moves these bytes away and writes a new
        // record under the same name.
        std::string damagedBytes = ReadFile(path);
        engine::Log::ClearHistory();

        playerProgress.InitLocalData();

        EXPECT_EQ(playerProgress.Config().totalCoin, 300);
        EXPECT_EQ(RecordOnDisk().totalCoin, 300);
        // The count rises by one for each damaged file until all the names are in use; from then
        // on a new copy takes the place of the oldest.
        copies = std::min(copies + 1, LocalArchive::MAX_DAMAGED_COPIES);
        EXPECT_EQ(DamagedCopies(), copies);
        EXPECT_TRUE(KeptCopyHolds(damagedBytes));
    }
    // This holds only while the cases outnumber the free names. If the limit is raised above the
    // number of cases, the older copy would never have to go.
    EXPECT_FALSE(KeptCopyHolds("older damage")) << "the oldest copy made room";
}

TEST_F(PlayerProgressTest, DamagedRecordIsNeverWrittenOverUnlessItsBytesWereKept) {
    const std::string path = DataPath("game_config").string();
    ZipUtil::WriteZipFile(path, Constant::PASSWORD, "RAW", R"({"totalCoin":"lots"})");
    const std::string damaged = ReadFile(path);

    // The first name is taken by a folder: the next free one keeps the bytes.
    std::filesystem::create_directories(DataPath("game_config.damaged"));
    playerProgress.InitLocalData();
    // The plain .damaged name is tried first, then .damaged.1. The folder in the way is neither
    // emptied nor replaced.
    EXPECT_EQ(ReadFile(DataPath("game_config.damaged.1")), damaged);
    EXPECT_TRUE(std::filesystem::is_directory(DataPath("game_config.damaged")));
    EXPECT_EQ(RecordOnDisk().totalCoin, 300);

    // Every name taken by something that is not an earlier copy: nowhere to keep the bytes, so the
    // game plays on from memory and the damaged file stays as it is.
    std::filesystem::remove(DataPath("game_config.damaged.1"));
    // The plain name is still a folder, so numbers 1 up to the limit minus one take all the names
    // that are left. The file at number 1 had to be removed first to make room for its folder.
    for (int32_t n = 1; n < LocalArchive::MAX_DAMAGED_COPIES; ++n)
        std::filesystem::create_directories(DataPath("game_config.damaged." + std::to_string(n)));
    ZipUtil::WriteZipFile(path, Constant::PASSWORD, "RAW", R"({"totalCoin":"lots"})");
    const std::string second = ReadFile(path);
    // Forgets the record loaded above, so the second start is judged by the file alone.
    playerProgress.Reset();
    engine::Log::ClearHistory();
    playerProgress.InitLocalData();
    EXPECT_EQ(playerProgress.Config().totalCoin, 300);
    EXPECT_EQ(ReadFile(path), second);
    EXPECT_TRUE(engine::Log::Contains("could not be kept aside"));
    playerProgress.ModifyHint(3);
    // The refusal outlasts the start: later saves also fail while the damaged file holds the
    // record's name, or its only copy would be lost.
    EXPECT_FALSE(playerProgress.UpdateGameConfig());
    EXPECT_EQ(ReadFile(path), second);
    EXPECT_EQ(playerProgress.Config().totalHint, 8) << "play goes on from memory";

    // Once the player moves the damaged file away, the record is written again.
    std::filesystem::rename(path, DataPath("moved away"));
    // The save looks at the folder again, so no restart is needed. It writes the record from
    // memory, with 5 + 3 = 8 hints.
    EXPECT_TRUE(playerProgress.UpdateGameConfig());
    EXPECT_EQ(RecordOnDisk().totalHint, 8);
}

TEST_F(PlayerProgressTest, StartUpRemovesOnlyOurOwnStaleStagingFiles) {
    // A staging name is a known archive name followed by .tmp, alone or with a dot and six letters
    // or digits. Numbers in the archive name may be negative, as in onprogress_1_-2.
    const std::vector<std::string> stale = {"game_config.tmp", "game_config.tmp.Ab12Cd", "world_3.tmp.x9Y8z7",
                                            "onprogress_1_-2.tmp.QQQQQQ", "settings.json.tmp"};
    // Each name misses the pattern in one way: notes is no archive of the game, abc is too short,
    // world_x has no number, .damaged is a kept copy, and tmpx runs on past the ending.
    const std::vector<std::string> kept = {"notes.tmp.Ab12Cd", "game_config.tmp.abc", "world_x.tmp.Ab12Cd",
                                           "game_config.damaged", "game_config.tmpx"};
    for (const auto& name : stale) WriteFile(DataPath(name), "half");
    for (const auto& name : kept) WriteFile(DataPath(name), "mine");
    // Only regular files: a link or a folder of that name is left alone, and so is what a link points at.
    WriteFile(root / "elsewhere", "outside");
    // The name fits the pattern exactly, so only the kind of entry can keep it from being removed;
    // the same goes for the folder below.
    std::filesystem::create_symlink(root / "elsewhere", DataPath("game_worlds.tmp.Zz9Zz9"));
    std::filesystem::create_directories(DataPath("world_1.tmp.ABCDEF"));

    playerProgress.InitLocalData();

    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(DataPath(name))) << name;
    for (const auto& name : kept) EXPECT_EQ(ReadFile(DataPath(name)), "mine") << name;
    EXPECT_TRUE(std::filesystem::is_symlink(DataPath("game_worlds.tmp.Zz9Zz9")));
    // Checks the target as well as the link, since a removal that followed the link would leave
    // the link and lose the file outside.
    EXPECT_EQ(ReadFile(root / "elsewhere"), "outside");
    EXPECT_TRUE(std::filesystem::is_directory(DataPath("world_1.tmp.ABCDEF")));
}

TEST_F(PlayerProgressTest, FailedWriteIsReportedNotThrownAndTheOldFileStays) {
    playerProgress.InitLocalData();
    std::string before = ReadFile(DataPath("game_config"));
    // A disk that refuses makes every write fail.
    AtomicFile::SetFaultForTests([](const std::string&) { return true; });
    playerProgress.Config().totalCoin = 5;

    EXPECT_FALSE(playerProgress.UpdateGameConfig());
    // ModifyHint saves by itself, so it meets the same refusal. It has no result to report it by
    // and must not throw into play.
    EXPECT_NO_THROW(playerProgress.ModifyHint(1));
    // The fault is set for the whole process, not for this object, so it would make saves in later
    // tests fail if it stayed.
    AtomicFile::SetFaultForTests({});
    EXPECT_EQ(ReadFile(DataPath("game_config")), before);
    EXPECT_TRUE(engine::Log::Contains("cannot save"));
}

TEST_F(PlayerProgressTest, ChangesBeforeARecordIsLoadedStartFromANewOne) {
    EXPECT_TRUE(playerProgress.UpdateGameConfig());
    ASSERT_TRUE(playerProgress.HasConfig());
    EXPECT_EQ(RecordOnDisk().totalCoin, 300);

    // Each of these on a progress that has no record yet.
    PlayerProgress().SwitchSoundStatus();
    PlayerProgress().ModifyUndo(2);
    // A new record's 5 undos plus 2.
    EXPECT_EQ(RecordOnDisk().totalUndo, 7);
    // With neither a chest table nor a world list the answers are plain "no" and null, so early
    // callers need no check of their own.
    EXPECT_FALSE(PlayerProgress().ChestFull());
    EXPECT_EQ(PlayerProgress().GetConfigGameWorld(), nullptr);

    // With the chest table but no record yet, a new player collects towards the first chest.
    auto table = std::make_shared<ChestRewardDataList>(testsupport::ReadRecord<ChestRewardDataList>(
        R"({"chestRewards":[{"title":"First","totalStar":4}]})"));
    // Builds a new progress on each call, so no question can profit from a record an earlier one
    // created. The table is shared and outlives these temporaries, and with it the rewards they
    // point to.
    auto withTable = [&] {
        PlayerProgress fresh;
        fresh.chestRewardDataList = table;
        return fresh;
    };
    ASSERT_NE(withTable().GetNextChestReward(), nullptr);
    EXPECT_EQ(withTable().GetNextChestReward()->title, "First");
    EXPECT_FALSE(withTable().ChestFull());
    EXPECT_FLOAT_EQ(withTable().GetStarChestProgressPercent(), 0.0f);
}

TEST_F(PlayerProgressTest, BoostersNeverGoBelowZeroAndEveryChangeIsWritten) {
    playerProgress.InitLocalData();
    GameConfig& config = playerProgress.Config();
    config.totalHint = 2;

    // Taking 3 from 2 stops at 0 instead of going to -1, and the Remain check then says no.
    playerProgress.ModifyHint(-3);
    EXPECT_EQ(config.totalHint, 0);
    EXPECT_FALSE(playerProgress.RemainHint());
    playerProgress.ModifyHint(1000);
    EXPECT_EQ(config.totalHint, 1000);
    EXPECT_TRUE(playerProgress.RemainHint());
    // The count is already 1000, so this sum would overflow; it stays at the maximum.
    playerProgress.ModifyHint(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(config.totalHint, std::numeric_limits<int32_t>::max());

    playerProgress.ModifyUndo(-5);
    EXPECT_FALSE(playerProgress.RemainUndo());
    playerProgress.ModifyShuffle(2);
    EXPECT_EQ(config.totalShuffle, 7);
    playerProgress.SwitchMusicStatus();
    playerProgress.SwitchVibraStatus();

    // Read once after all the changes. Sound was never switched and still has to be on, so each
    // switch touches its own setting only.
    GameConfig disk = RecordOnDisk();
    EXPECT_EQ(disk.totalHint, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(disk.totalUndo, 0);
    EXPECT_EQ(disk.totalShuffle, 7);
    EXPECT_FALSE(disk.musicEnable);
    EXPECT_FALSE(disk.vibraEnable);
    EXPECT_TRUE(disk.soundEnable);
}

TEST_F(PlayerProgressTest, StarChestProgress) {
    playerProgress.InitLocalData();  // thresholds 10 and 25
    GameConfig& config = playerProgress.Config();
    struct Case {
        int32_t totalChest;
        int32_t totalStar;
        const char* next;
        bool full;
        float percent;
    };
    // Progress is measured from the threshold before: with one chest taken and 16 stars it is (16
    // - 10) / (25 - 10) = 0.4. The first chest counts from 0, so 4 stars give 4 / 10. Results are
    // held between 0 and 1, and a chest count outside the table, 2 or -1 here, has no next chest
    // and gives 0.
    const std::vector<Case> cases = {
        {0, 0, "Bronze", false, 0.0f},
        {0, 4, "Bronze", false, 0.4f},
        {0, 10, "Bronze", true, 1.0f},
        {1, 16, "Silver", false, 0.4f},
        {1, 25, "Silver", true, 1.0f},
        {1, 40, "Silver", true, 1.0f},
        {2, 60, nullptr, false, 0.0f},
        {-1, 5, nullptr, false, 0.0f},
        // Totals far apart once overflowed 32 bits in the difference.
        {1, std::numeric_limits<int32_t>::min(), "Silver", false, 0.0f},
        {0, std::numeric_limits<int32_t>::max(), "Bronze", true, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.totalChest) + " chests, " + std::to_string(c.totalStar) + " stars");
        config.totalChest = c.totalChest;
        config.totalStar = c.totalStar;
        const ChestReward* next = playerProgress.GetNextChestReward();
        if (c.next) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->title, c.next);
        } else {
            EXPECT_EQ(next, nullptr);
        }
        EXPECT_EQ(playerProgress.ChestFull(), c.full);
        EXPECT_FLOAT_EQ(playerProgress.GetStarChestProgressPercent(), c.percent);
    }
}

TEST_F(PlayerProgressTest, ChestTableWithoutRisingThresholdsStaysInRange) {
    // From the first chest to the second the distance is 0, and from the second to the third it is
    // -5, so a plain division would divide by zero or by a negative number.
    WriteResource("chest_reward", R"({"chestRewards":[{"totalStar":10},{"totalStar":10},{"totalStar":5}]})");
    playerProgress.InitLocalData();
    playerProgress.Config().totalStar = 8;
    for (int32_t chest : {1, 2}) {
        playerProgress.Config().totalChest = chest;
        float percent = playerProgress.GetStarChestProgressPercent();
        // Both bounds are needed, and a result that is not a number would fail either of them, as
        // its comparisons are false.
        EXPECT_GE(percent, 0.0f);
        EXPECT_LE(percent, 1.0f);
    }
    // Thresholds as far apart as 32 bits allow.
    playerProgress.chestRewardDataList =
        std::make_shared<ChestRewardDataList>(testsupport::ReadRecord<ChestRewardDataList>(
            R"({"chestRewards":[{"totalStar":0},{"totalStar":2147483647}]})"));
    playerProgress.Config().totalChest = 1;
    playerProgress.Config().totalStar = 2147483646;
    // 2147483646 / 2147483647 is so near to 1 that a float cannot tell them apart, hence a
    // tolerance.
    EXPECT_NEAR(playerProgress.GetStarChestProgressPercent(), 1.0f, 1e-6f);
}

TEST_F(PlayerProgressTest, WorldAndLevelLookups) {
    playerProgress.Config() = GameConfig{};
    EXPECT_EQ(playerProgress.SearchGameWorld(1), nullptr);
    EXPECT_TRUE(engine::Log::Contains("GAME WORLD DATA LIST EMPTY"));
    EXPECT_EQ(playerProgress.SearchWorldIndex(1), -1);
    EXPECT_EQ(playerProgress.GetCurrentGameWorld(), nullptr);
    EXPECT_EQ(playerProgress.GetFirstGameWorld(), nullptr);
    playerProgress.gameWorldDataList = std::make_shared<GameWorldDataList>();
    // The same message was logged for the absent list above; without clearing it the check for the
    // empty list would pass on the old entry.
    engine::Log::ClearHistory();
    EXPECT_EQ(playerProgress.SearchGameWorld(1), nullptr);
    EXPECT_TRUE(engine::Log::Contains("GAME WORLD DATA LIST EMPTY"));
    EXPECT_EQ(playerProgress.GetWorldAtIndex(0), nullptr);

    playerProgress.gameWorldDataList =
        std::make_shared<GameWorldDataList>(testsupport::ReadRecord<GameWorldDataList>(
            R"({"dataList":[{"worldID":1,"title":"A"},{"worldID":5,"title":"B"},)"
            R"({"worldID":5,"title":"C"}]})"));
    // Two worlds share id 5. Both searches stop at the first, so B and index 1 belong together.
    EXPECT_EQ(playerProgress.SearchGameWorld(5)->title, "B");
    EXPECT_EQ(playerProgress.SearchWorldIndex(5), 1);
    engine::Log::ClearHistory();
    EXPECT_EQ(playerProgress.SearchGameWorld(-7), nullptr);
    EXPECT_TRUE(engine::Log::Contains("SEARCH FAIL FOR ID: -7"));
    EXPECT_EQ(playerProgress.SearchWorldIndex(-7), -1);

    EXPECT_EQ(playerProgress.GetFirstGameWorld()->title, "A");
    // Just below, just past and far past the three entries: a bad index gives null and reads
    // nothing outside the list.
    for (int32_t index : {-1, 3, 100}) EXPECT_EQ(playerProgress.GetWorldAtIndex(index), nullptr) << index;
    EXPECT_EQ(playerProgress.GetWorldAtIndex(2)->title, "C");

    // The record holds a world by id, so this goes through the same search and ends at B, index 1.
    playerProgress.Config().worldID = 5;
    EXPECT_EQ(playerProgress.GetConfigGameWorld()->title, "B");
    EXPECT_EQ(playerProgress.GetConfigGameWorldIndex(), 1);

    // The selected world is a position, not an id. Index 2 reaches C, which no search for id 5
    // returns.
    playerProgress.selectedGameWorldIndex = 2;
    EXPECT_EQ(playerProgress.GetCurrentGameWorld()->title, "C");
    playerProgress.selectedGameWorldIndex = 3;
    EXPECT_EQ(playerProgress.GetCurrentGameWorld(), nullptr);

    // The index alone would be valid; without a level list there is still no current level.
    playerProgress.selectedGameLevelIndex = 0;
    EXPECT_EQ(playerProgress.GetCurrentGameLevel(), nullptr);
    playerProgress.selectedGameLevelDataList = std::make_shared<GameLevelDataList>(
        testsupport::ReadRecord<GameLevelDataList>(R"({"dataList":[{"levelID":1},{"levelID":2}]})"));
    playerProgress.selectedGameLevelIndex = 1;
    EXPECT_EQ(playerProgress.GetCurrentGameLevel()->levelID, 2);
    // One past the last of two levels, then -1 below: both ends of the range give null.
    playerProgress.selectedGameLevelIndex = 2;
    EXPECT_EQ(playerProgress.GetCurrentGameLevel(), nullptr);
    playerProgress.selectedGameLevelIndex = -1;
    EXPECT_EQ(playerProgress.GetCurrentGameLevel(), nullptr);
}
