/*
 * Checks how level, world and theme lists are read from shipped resources and from the player's
 * saved archives, and how saved world flags reach the shipped catalogue. Tests put a resource or
 * an archive into the fixture's folders, call the loader, then compare both the returned list and
 * what is left on disk. Once a saved level list exists it outranks the resource, and an unreadable
 * archive is moved to a .damaged name. The merge tests need both sides in place first: the
 * catalogue in playerProgress and the player's copy in game_worlds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/GameLevelDataList.h"
#include "content/GameThemeDataList.h"
#include "content/GameWorld.h"
#include "content/GameWorldDataList.h"
#include "content/RequestUrl.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/ReadRecord.h"

using CatalogueTest = ContentTest;

namespace {
// The extra "note" key belongs to no level field. A list that was parsed and written out again
// would lose it, so it shows whether the first save is a plain copy of the text.
const char* kLevels =
    R"({"dataList":[{"levelID":1,"title":"1","isLocked":false,"totalStar":0,"thumbIndex":0},)"
    R"({"levelID":2,"title":"2","isLocked":true,"totalStar":0,"thumbIndex":1}],"note":"kept as shipped"})";
}

TEST_F(CatalogueTest, ResourceAndFileNames) {
    EXPECT_EQ(RequestUrl::GetGameWorldUrl(), "data/worlds");
    EXPECT_EQ(RequestUrl::GetGameLevelUrl(1), "data/world_1/levels");
    EXPECT_EQ(RequestUrl::GetGameLevelMapUrl(1, 10), "data/world_1/10");
    EXPECT_EQ(RequestUrl::GetGameLevelMapUrl(3, 12), "data/world_3/12");
    GameWorld world;
    world.worldID = 1;
    EXPECT_EQ(world.GetFileUrl(), "world_1");
    EXPECT_EQ(GameWorld::GetFileUrl(20), "world_20");
    EXPECT_STREQ(RequestUrl::AD_CONFIG, "adconfig");
    EXPECT_STREQ(RequestUrl::PRIVACY_URL, RequestUrl::MORE_GAMES_URL);
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with the prefix; anything else gives npos.
    EXPECT_EQ(std::string(RequestUrl::CONTACT_US_URL).rfind("mailto:", 0), 0u);
}

TEST_F(CatalogueTest, FirstObtainCopiesTheResourceTextThenTheSavedCopyRules) {
    WriteResource("data/world_1/levels", kLevels);
    GameWorld world;
    world.worldID = 1;
    // LoadLocal looks at the saved copy alone. The resource is already there, yet the answer is
    // null until Obtain has written the archive.
    EXPECT_EQ(world.LoadLocal(playerProgress), nullptr);

    auto levels = GameLevelDataList::Obtain(playerProgress, 1);
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->dataList.size(), 2u);
    EXPECT_TRUE(levels->dataList[1].isLocked);
    EXPECT_EQ(ArchiveText("world_1"), kLevels);  // byte for byte, unknown key included

    // Progress goes to the saved copy; later resource changes are not seen.
    levels->dataList[1].isLocked = false;
    levels->dataList[0].totalStar = 3;
    ASSERT_TRUE(levels->Save(1));
    // The new resource has no levels, so reading it by mistake would give a size of 0 instead of
    // 2.
    WriteResource("data/world_1/levels", R"({"dataList":[]})");
    auto again = GameLevelDataList::Obtain(playerProgress, 1);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->dataList.size(), 2u);
    EXPECT_FALSE(again->dataList[1].isLocked);
    EXPECT_EQ(again->dataList[0].totalStar, 3);
    EXPECT_EQ(world.LoadLocal(playerProgress)->dataList[0].totalStar, 3);
}

TEST_F(CatalogueTest, DamagedLevelListIsKeptAsideAndRebuiltFromTheResource) {
    WriteResource("data/world_2/levels", kLevels);
    // The first four bytes are the signature that opens a zip entry, so the file looks like an
    // archive until the reader goes further.
    WriteFile(DataPath("world_2"), "PK\x03\x04 not really");

    auto levels = GameLevelDataList::Obtain(playerProgress, 2);

    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->dataList.size(), 2u);
    // The damaged bytes must be moved before the fresh copy is written, because both use the name
    // world_2.
    EXPECT_EQ(ReadFile(DataPath("world_2.damaged")), "PK\x03\x04 not really");
    EXPECT_EQ(ArchiveText("world_2"), kLevels);
    EXPECT_TRUE(engine::Log::Contains("world_2.damaged"));
}

TEST_F(CatalogueTest, MissingOrBrokenLevelResourceGivesNoneAndWritesNothing) {
    EXPECT_EQ(GameLevelDataList::Obtain(playerProgress, 9), nullptr);
    // One levelID of the wrong type refuses the whole list; no half-read list is returned.
    WriteResource("data/world_9/levels", R"({"dataList":[{"levelID":"one"}]})");
    EXPECT_EQ(GameLevelDataList::Obtain(playerProgress, 9), nullptr);
    EXPECT_TRUE(engine::Log::Contains("data/world_9/levels"));
    // Had the broken text been copied, it would stand as the player's saved copy and come before
    // any later, readable resource.
    EXPECT_FALSE(std::filesystem::exists(DataPath("world_9")));
}

TEST_F(CatalogueTest, WorldListSaveLoadAndDamage) {
    EXPECT_EQ(GameWorldDataList::LoadLocal(), nullptr);

    GameWorldDataList worlds = testsupport::ReadRecord<GameWorldDataList>(
        R"({"dataList":[{"worldID":1,"title":"Meadow","longtitle":"The Meadow","isLocked":false},)"
        R"({"worldID":2,"title":"Reef","longtitle":"The Reef","isLocked":true}]})");
    ASSERT_TRUE(worlds.Save());
    auto loaded = GameWorldDataList::LoadLocal();
    ASSERT_TRUE(loaded);
    // Comparing the whole JSON text covers all the serialised fields at once, both titles and the
    // locks included.
    EXPECT_EQ(loaded->ToJsonText(), worlds.ToJsonText());

    WriteFile(DataPath("game_worlds"), "garbage");
    EXPECT_EQ(GameWorldDataList::LoadLocal(), nullptr);
    EXPECT_EQ(ReadFile(DataPath("game_worlds.damaged")), "garbage");
    // The damaged list is moved, not copied, so its own name is free again. No world list is
    // rebuilt here, unlike the level lists.
    EXPECT_FALSE(std::filesystem::exists(DataPath("game_worlds")));
}

TEST_F(CatalogueTest, ThemeSearches) {
    GameThemeDataList themes = testsupport::ReadRecord<GameThemeDataList>(
        R"({"gameThemes":[{"itemID":4,"title":"A"},{"itemID":7,"title":"B"},{"itemID":7,"title":"C"}]})");
    // Two themes share id 7; the first in list order is returned.
    EXPECT_EQ(themes.SearchTheme(7)->title, "B");
    EXPECT_EQ(themes.SearchTheme(8), nullptr);
    EXPECT_EQ(themes.GetActiveTheme(), nullptr);
    // The flags are set last theme first, and B at index 1 still wins. List order decides, not the
    // order of activation.
    themes.gameThemes[2].active = true;
    themes.gameThemes[1].active = true;
    EXPECT_EQ(themes.GetActiveTheme()->title, "B");
}

class WorldMergeTest : public ContentTest {
  protected:
    // The base SetUp has to run first: it resets playerProgress, which would throw away a
    // catalogue installed before it.
    void SetUp() override {
        ContentTest::SetUp();
        playerProgress.gameWorldDataList = std::make_shared<
            GameWorldDataList>(testsupport::ReadRecord<GameWorldDataList>(
            R"({"dataList":[{"worldID":1,"title":"Meadow","isLocked":false},{"worldID":2,"title":"Reef","isLocked":true},)"
            R"({"worldID":3,"title":"Moon","isLocked":true}]})"));
    }

    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper; the
    // calling test carries on.
    static void SaveWorlds(const std::string& json) {
        ASSERT_TRUE(testsupport::ReadRecord<GameWorldDataList>(json).Save());
    }

    std::vector<bool> Locks() const {
        std::vector<bool> locks;
        for (const auto& world : playerProgress.gameWorldDataList->dataList) locks.push_back(world.isLocked);
        return locks;
    }
};

TEST_F(WorldMergeTest, NothingSavedKeepsTheShippedFlagsAndWritesNothing) {
    // False means the saved file was not rewritten. It says nothing about whether flags changed in
    // memory.
    EXPECT_FALSE(playerProgress.MergeSavedWorlds());
    EXPECT_EQ(Locks(), (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(std::filesystem::exists(DataPath("game_worlds")));
}

TEST_F(WorldMergeTest, SameWorldsAreMergedButNotRewritten) {
    SaveWorlds(
        R"({"dataList":[{"worldID":1,"title":"Meadow","isLocked":false},{"worldID":2,"title":"Reef","isLocked":false},)"
        R"({"worldID":3,"title":"Moon","isLocked":true}]})");
    // Reef is unlocked in the saved list and locked in the catalogue. The merge takes the saved
    // flag into memory, but ids and titles agree, so the file must keep these bytes.
    std::string before = ReadFile(DataPath("game_worlds"));
    EXPECT_FALSE(playerProgress.MergeSavedWorlds());
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(ReadFile(DataPath("game_worlds")), before);
}

TEST_F(WorldMergeTest, NewWorldsOrRenamedOnesRewriteTheMergedList) {
    struct Case {
        const char* what;
        const char* saved;
        std::vector<bool> locks;
    };
    // Shipped locks are false, true, true. In the last case world 2 was never saved, so it keeps
    // its shipped lock, and two saved worlds against three in the catalogue force the rewrite.
    const std::vector<Case> cases = {
        {"the catalogue gained a world",
         R"({"dataList":[{"worldID":1,"title":"Meadow"},{"worldID":2,"title":"Reef","isLocked":false}]})",
         {false, false, true}},
        {"a world was renamed",
         R"({"dataList":[{"worldID":1,"title":"Field"},{"worldID":2,"title":"Reef","isLocked":false},)"
         R"({"worldID":3,"title":"Moon","isLocked":true}]})",
         {false, false, true}},
        {"a saved world left the catalogue and the count differs",
         R"({"dataList":[{"worldID":1,"title":"Meadow"},{"worldID":9,"title":"Gone"}]})",
         {false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the shipped flags and an empty folder again, since the case before it
        // merged into the one and wrote to the other. This also clears the log, so the check after
        // the loop sees the last case only.
        SetUp();
        SaveWorlds(c.saved);
        EXPECT_TRUE(playerProgress.MergeSavedWorlds());
        EXPECT_EQ(Locks(), c.locks);
        EXPECT_EQ(ArchiveText("game_worlds"), playerProgress.gameWorldDataList->ToJsonText());
    }
    EXPECT_TRUE(engine::Log::Contains("SEARCH FAIL FOR ID: 9"));
}

TEST_F(WorldMergeTest, AnUnknownSavedWorldAloneIsIgnored) {
    SaveWorlds(
        R"({"dataList":[{"worldID":1,"title":"Meadow"},{"worldID":9,"title":"Gone"},{"worldID":3,"title":"Moon"}]})");
    EXPECT_FALSE(playerProgress.MergeSavedWorlds());
    // Both lists hold three worlds and no known one was renamed, so nothing is rewritten. World 2
    // keeps its shipped lock; world 3 is unlocked because a saved entry without isLocked reads as
    // false.
    EXPECT_EQ(Locks(), (std::vector<bool>{false, true, false}));
}
