/*
 * Reads the shipped catalogues from the source tree with the game's own readers and follows the
 * names in them: themes to pictures and tile sets, worlds to level lists, and level lists to maps
 * that must be playable. A resource the test cannot go on without ends it at once through
 * FAIL_IF_MISSING. In the two tests that walk a catalogue, absent resources named by its entries
 * are collected in a list instead, and FailIfAnyMissing reports them together as the last step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/TileMap.h"
#include "content/ChestRewardDataList.h"
#include "content/GameLevelDataList.h"
#include "content/GameThemeDataList.h"
#include "content/GameWorldDataList.h"
#include "content/RequestUrl.h"
#include "content/TileSetDataList.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/support/ReadRecord.h"

// Every catalogue text the game ships must read with the game's own readers, and every
// name in it must lead somewhere.
class ShippedResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root is built from a compile-time path, not from the working directory of the test
        // run.
        engine::Resources::SetRoot(std::string(TESSERA_SOURCE_DIR) + "/resources");
        engine::Log::SetQuiet(true);
    }

    // The resource's text, or nullopt when it does not exist (the caller fails).
    static std::optional<std::string> Text(const std::string& name) {
        // Asking first keeps an absent resource apart from one whose text is empty.
        if (!engine::Resources::Exists(name)) return std::nullopt;
        return engine::Resources::LoadText(name);
    }

    // The trace names the resource in a failure raised while reading it, and ends when this
    // function returns.
    template <typename T>
    static T Parse(const std::string& name, const std::string& text) {
        SCOPED_TRACE(name);
        return testsupport::ReadRecord<T>(text);
    }

    static bool PictureExists(const std::string& name) {
        // Catalogues name pictures without an ending; either of the two formats will do.
        return engine::Resources::Exists(name, {".png", ".jpg"});
    }

    // Resources named by others that are not there: noted, and the test fails at its end
    // (after checking everything that is there) so one run reports all of them.
    void NoteMissing(const std::string& name) { missing.push_back(name); }
    void FailIfAnyMissing() {
        // Adds one failure for the whole list and shows at most eight names: ten missing resources
        // give the count 10, eight names and then "...".
        if (missing.empty()) return;
        std::string list;
        for (size_t i = 0; i < missing.size() && i < 8; ++i) list += (i ? ", " : "") + missing[i];
        if (missing.size() > 8) list += ", ...";
        ADD_FAILURE() << missing.size() << " resource(s) missing from resources/: " << list;
    }

    std::vector<std::string> missing;
};

// FAIL returns from the enclosing function, so the macro fits only where that function returns
// void, such as a test body. It also leaves an open if: an else written right after it would
// attach to that if. Once past it, the optional text may be dereferenced.
#define FAIL_IF_MISSING(text, name) \
    if (!(text)) FAIL() << (name) << " is missing from resources/"

TEST_F(ShippedResourcesTest, ThemesAndTheirPictures) {
    auto text = Text("themes");
    FAIL_IF_MISSING(text, "themes");
    auto themes = Parse<GameThemeDataList>("themes", *text);
    ASSERT_FALSE(themes.gameThemes.empty());

    std::set<int32_t> ids;
    bool anyUnlocked = false;
    for (const auto& theme : themes.gameThemes) {
        SCOPED_TRACE("theme " + std::to_string(theme.itemID) + " " + theme.title);
        // insert reports false in second when the id is already in the set.
        EXPECT_TRUE(ids.insert(theme.itemID).second) << "itemID used twice";
        EXPECT_GE(theme.itemID, 0);
        anyUnlocked = anyUnlocked || !theme.isLocked;
        EXPECT_TRUE(PictureExists(theme.background)) << theme.background;
        EXPECT_TRUE(PictureExists(theme.thumb)) << theme.thumb;

        auto setText = Text(theme.tileSet);
        if (!setText) {
            NoteMissing(theme.tileSet);
            // Goes on with the next theme so that one run finds the other gaps too.
            continue;
        }
        auto set = Parse<TileSetDataList>(theme.tileSet, *setText);
        EXPECT_FALSE(set.tiles.empty());
        for (const auto& tile : set.tiles) EXPECT_TRUE(PictureExists(tile)) << tile;
    }
    // One unlocked theme is enough, whichever it is; the others may ship locked.
    EXPECT_TRUE(anyUnlocked) << "a first start needs one theme that ships unlocked";
    FailIfAnyMissing();
}

TEST_F(ShippedResourcesTest, ChestTableRises) {
    auto text = Text("chest_reward");
    FAIL_IF_MISSING(text, "chest_reward");
    auto chests = Parse<ChestRewardDataList>("chest_reward", *text);
    ASSERT_FALSE(chests.chestRewards.empty());
    // Starting at 0 with a strict comparison makes the first threshold at least 1 and refuses
    // equal neighbours: 10, 20, 20 fails at the third chest.
    int32_t previous = 0;
    for (const auto& chest : chests.chestRewards) {
        SCOPED_TRACE(chest.title);
        EXPECT_GT(chest.totalStar, previous);
        previous = chest.totalStar;
        EXPECT_FALSE(chest.rewardBonus.empty());
        for (const auto& bonus : chest.rewardBonus) {
            // The two bounds rely on COIN being the lowest kind and SHUFFLE the highest. A new
            // kind outside that range needs this check widened.
            EXPECT_GE(bonus.bonusKind, RewardBonus::BONUS_KIND_COIN);
            EXPECT_LE(bonus.bonusKind, RewardBonus::BONUS_KIND_SHUFFLE);
            EXPECT_GT(bonus.amount, 0);
        }
    }
}

TEST_F(ShippedResourcesTest, EveryStarChestCanBeEarned) {
    // Three stars a level is all the game hands out, so a threshold above that total
    // would leave a chest, and the progress bar, stuck for good.
    auto chestText = Text("chest_reward");
    auto worldsText = Text(RequestUrl::GetGameWorldUrl());
    FAIL_IF_MISSING(chestText, "chest_reward");
    FAIL_IF_MISSING(worldsText, RequestUrl::GetGameWorldUrl());
    int32_t starsInGame = 0;
    // The loop names the dataList member of the returned record directly, which keeps that
    // temporary record alive until the loop ends. Reaching the list through a function that
    // returns a reference would not do so in C++17.
    for (const auto& world : Parse<GameWorldDataList>("data/worlds", *worldsText).dataList) {
        auto levelsText = Text(RequestUrl::GetGameLevelUrl(world.worldID));
        // Stops here because a sum that lacks one world would be too low and would blame the
        // chests instead.
        FAIL_IF_MISSING(levelsText, RequestUrl::GetGameLevelUrl(world.worldID));
        // Two worlds of 20 levels each would give 3 * 20 + 3 * 20 = 120 stars.
        starsInGame +=
            3 * static_cast<int32_t>(Parse<GameLevelDataList>("levels", *levelsText).dataList.size());
    }
    auto chests = Parse<ChestRewardDataList>("chest_reward", *chestText);
    ASSERT_FALSE(chests.chestRewards.empty());
    // Comparing the last chest is enough because ChestTableRises demands rising thresholds, which
    // makes the last one the highest. If that rule goes, this check must look at every chest.
    EXPECT_LE(chests.chestRewards.back().totalStar, starsInGame);
}

TEST_F(ShippedResourcesTest, WorldsLevelListsAndLevelMaps) {
    auto text = Text(RequestUrl::GetGameWorldUrl());
    FAIL_IF_MISSING(text, RequestUrl::GetGameWorldUrl());
    auto worlds = Parse<GameWorldDataList>("data/worlds", *text);
    ASSERT_FALSE(worlds.dataList.empty());
    EXPECT_FALSE(worlds.dataList.front().isLocked) << "the first world must be open";

    // The smallest tile set bounds how many pictures a level may use.
    size_t fewestPictures = SIZE_MAX;
    // SIZE_MAX stands for "no tile set found" and switches off the picture check further down.
    // Absent themes or tile sets are passed over quietly here because ThemesAndTheirPictures
    // reports them.
    if (auto themesText = Text("themes")) {
        for (const auto& theme : testsupport::ReadRecord<GameThemeDataList>(*themesText).gameThemes) {
            if (auto set = Text(theme.tileSet)) {
                fewestPictures =
                    std::min(fewestPictures, testsupport::ReadRecord<TileSetDataList>(*set).tiles.size());
            }
        }
    }

    std::set<int32_t> worldIds;
    for (const auto& world : worlds.dataList) {
        SCOPED_TRACE("world " + std::to_string(world.worldID));
        EXPECT_TRUE(worldIds.insert(world.worldID).second) << "worldID used twice";
        std::string levelsName = RequestUrl::GetGameLevelUrl(world.worldID);
        auto levelsText = Text(levelsName);
        if (!levelsText) {
            NoteMissing(levelsName);
            continue;
        }
        auto levels = Parse<GameLevelDataList>(levelsName, *levelsText);
        // Fatal because front() must not be called on an empty list.
        ASSERT_FALSE(levels.dataList.empty());
        // Comparing addresses picks out the first world. This works only while the loop variable
        // is a reference; a copy would have an address of its own.
        if (&world == &worlds.dataList.front()) {
            EXPECT_FALSE(levels.dataList.front().isLocked) << "the first level must be open";
        }

        // A new set for each world: level ids must be unique within their world but may repeat in
        // another, since the map name is made from both ids.
        std::set<int32_t> levelIds;
        for (const auto& level : levels.dataList) {
            std::string mapName = RequestUrl::GetGameLevelMapUrl(world.worldID, level.levelID);
            SCOPED_TRACE(mapName);
            EXPECT_TRUE(levelIds.insert(level.levelID).second) << "levelID used twice";
            EXPECT_TRUE(level.thumbIndex == GameLevel::THUMB_NORMAL ||
                        level.thumbIndex == GameLevel::THUMB_BONUS);
            auto mapText = Text(mapName);
            if (!mapText) {
                NoteMissing(mapName);
                continue;
            }
            std::string error;
            // A map that cannot be played comes back empty with the reason in error. That is
            // recorded without ending the test, so the remaining maps are still checked.
            auto map = TileMap::LoadPlayable(*mapText, mapName, &error);
            if (!map) {
                ADD_FAILURE() << error;
                continue;
            }
            if (fewestPictures != SIZE_MAX) {
                // With tile sets of 30 and 24 pictures, a map may use at most 24, because the
                // player can choose either theme.
                EXPECT_LE(static_cast<size_t>(map->totalArt), fewestPictures);
            }
        }
    }
    FailIfAnyMissing();
}

TEST_F(ShippedResourcesTest, TutorialBoardIsPlayable) {
    auto text = Text("tutorial");
    FAIL_IF_MISSING(text, "tutorial");
    std::string error;
    // Held to the same LoadPlayable rules as the level maps; a refusal prints the reason it gave.
    EXPECT_TRUE(TileMap::LoadPlayable(*text, "tutorial", &error)) << error;
}

TEST_F(ShippedResourcesTest, AdvertisingAndShopTextsAreJsonObjects) {
    for (const char* name : {RequestUrl::AD_CONFIG, "iap_products"}) {
        SCOPED_TRACE(name);
        auto text = Text(name);
        if (!text) {
            // An absent text is only noted and the loop moves on. GTEST_SKIP would leave the test
            // body and the other name would go unchecked.
            std::cout << "[ SKIPPED  ] " << name << " is not in resources/ yet\n";
            continue;
        }
        // The last argument turns exceptions off: malformed text gives a discarded value, for
        // which is_object() is false. One check therefore covers both broken JSON and JSON of
        // another kind.
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(*text, nullptr, false);
        EXPECT_TRUE(j.is_object()) << name << " does not parse as a JSON object";
    }
}
