/*
 * Checks which pictures ResourceManager asks for when a theme is loaded, and what is then left in
 * arrayTiles and themeBackground. The fixture supplies two themes, the second one active, and a
 * loader that records the requested names. Tests write tile sets as resources, call
 * LoadThemeResources and compare the requests with the slots. The last test also drives
 * engine::Resources, whose list of expected files lies outside the fixture and has to be cleared
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameTheme.h"
#include "content/PlayerProgress.h"
#include "content/ResourceManager.h"
#include "content/TileSetDataList.h"
#include "engine/Resources.h"
#include "engine/render/Texture.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/ReadRecord.h"

namespace {

// Stands in for the renderer: pictures without pixels, named after the resource, and a
// note of what was asked for. A name starting with "missing/" has no picture.
struct FakePictures {
    // Names in the order requested, including those that got no picture, because the name is noted
    // before the check for a missing one.
    std::vector<std::string> asked;

    // The returned function keeps a pointer to this object, so the object must stay in place for
    // as long as the loader may be called.
    ResourceManager::PictureLoader Loader() {
        return [this](const std::string& name) -> ResourceManager::Picture {
            asked.push_back(name);
            if (name.rfind("missing/", 0) == 0) return nullptr;
            return std::make_shared<engine::Texture>(nullptr, 1, 1, name, std::weak_ptr<void>());
        };
    }
};

}  // namespace

// Theme numbers run one ahead of list positions: itemID 1 is gameThemes[0], and itemID 2, the
// active one, is gameThemes[1].
class ResourceManagerTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        manager.pictureLoader = pictures.Loader();
        playerProgress.gameThemeDataList =
            std::make_shared<GameThemeDataList>(testsupport::ReadRecord<GameThemeDataList>(
                R"({"gameThemes":[{"itemID":1,"background":"bg/one","tileSet":"sets/one"},)"
                R"({"itemID":2,"background":"bg/two","tileSet":"sets/two","active":true}]})"));
    }

    // Declared before pictures and so destroyed after it. The loader held here points into
    // pictures and must not be called during that destruction.
    ResourceManager manager;
    FakePictures pictures;
};

TEST_F(ResourceManagerTest, LoadsTheActiveThemesPicturesInTileSetOrder) {
    TileSetDataList set;
    // The index is part of the name, so two swapped pictures would be noticed.
    for (int i = 0; i < 30; ++i) set.tiles.push_back("tiles/two/" + std::to_string(i));
    set.tiles[7] = "missing/seven";
    WriteResource("sets/two", set.ToJsonText());

    manager.LoadThemeResources(playerProgress);

    ASSERT_EQ(manager.arrayTiles.size(), 30u);
    EXPECT_EQ(pictures.asked.front(), "bg/two");
    ASSERT_TRUE(manager.themeBackground);
    EXPECT_EQ(manager.themeBackground->Name(), "bg/two");
    for (size_t i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        // Entry 0 is the background, so tile 0 is request 1 and tile 29 is request 30. The missing
        // picture is requested like the others.
        EXPECT_EQ(pictures.asked[i + 1], set.tiles[i]);
        if (i == 7) {
            EXPECT_EQ(manager.arrayTiles[i], nullptr);  // the slot stays, so textureKey 8 is still picture 8
        } else {
            ASSERT_TRUE(manager.arrayTiles[i]);
            EXPECT_EQ(manager.arrayTiles[i]->Name(), set.tiles[i]);
        }
    }
}

TEST_F(ResourceManagerTest, ThemeChangeReplacesThePicturesAndABrokenTileSetLeavesNone) {
    WriteResource("sets/one", R"({"tiles":["a","b"]})");
    WriteResource("sets/two", R"({"tiles":["c","d","e"]})");
    manager.LoadThemeResources(playerProgress);
    EXPECT_EQ(manager.arrayTiles.size(), 3u);

    // Both flags are changed so that exactly one theme is active when the load looks for it.
    playerProgress.gameThemeDataList->gameThemes[1].active = false;
    playerProgress.gameThemeDataList->gameThemes[0].active = true;
    manager.LoadThemeResources(playerProgress);
    // Two and not five: the new theme's slots replace the old ones instead of being added to them.
    EXPECT_EQ(manager.arrayTiles.size(), 2u);

    // A list of 1025 names: more than any board can deal from, so none of them is loaded.
    std::string tooMany = R"({"tiles":["x")";
    // The opening text already holds one name, so the loop starts at 1 and adds the other 1024.
    for (int i = 1; i < 1025; ++i) tooMany += R"(,"x")";
    tooMany += "]}";
    // The first text has a string where the list should be; the second is well formed but too
    // long. Both must end the same way.
    for (const std::string& broken : {std::string(R"({"tiles":"a,b"})"), tooMany}) {
        WriteResource("sets/one", broken);
        // Forgets earlier requests so that the count below covers this load alone.
        pictures.asked.clear();
        EXPECT_FALSE(manager.LoadThemeResources(playerProgress.gameThemeDataList->gameThemes[0]));
        EXPECT_TRUE(manager.arrayTiles.empty());
        EXPECT_TRUE(engine::Log::Contains("sets/one"));
        // The background is requested even though the tile set is refused, so one request is
        // expected, not none.
        EXPECT_EQ(pictures.asked.size(), 1u) << "only the background";
    }
}

TEST_F(ResourceManagerTest, NoActiveThemeLoadsNothing) {
    // Theme one has no "active" key and reads as inactive, so switching off theme two leaves no
    // theme to load.
    playerProgress.gameThemeDataList->gameThemes[1].active = false;
    manager.LoadThemeResources(playerProgress);
    EXPECT_TRUE(pictures.asked.empty());
    EXPECT_TRUE(engine::Log::Contains("no active theme"));
}

TEST_F(ResourceManagerTest, TheGamesOwnLoaderLeavesAMissingPicturesSlotEmpty) {
    ResourceManager game;
    // Content decides which pictures; without the graphic side's loader none loads.
    EXPECT_FALSE(game.LoadThemeResources(*playerProgress.gameThemeDataList->GetActiveTheme()));
    EXPECT_TRUE(engine::Log::Contains("no picture loader"));
    game.pictureLoader = engine::Texture::LoadIfPresent;
    // The files have the .png ending while the tile set names them without it, so the loader has
    // to supply the ending.
    WriteFile(resourceDir / "tiles" / "two" / "a.png", "stand-in bytes");
    WriteFile(resourceDir / "bg" / "two.png", "stand-in bytes");
    // The first and last names are the same. A repeated name still gets its own slot, and the
    // absent picture between them must not shift the last one forward.
    WriteResource("sets/two", R"({"tiles":["tiles/two/a","tiles/two/gone","tiles/two/a"]})");

    game.LoadThemeResources(playerProgress);

    ASSERT_EQ(game.arrayTiles.size(), 3u);
    EXPECT_TRUE(game.arrayTiles[0]);
    EXPECT_EQ(game.arrayTiles[1], nullptr);
    EXPECT_TRUE(game.arrayTiles[2]);
    EXPECT_TRUE(game.themeBackground);
    EXPECT_TRUE(engine::Log::Contains("tiles/two/gone"));
}

// In a page the other themes' pictures come after the start: a theme whose pictures are on their
// way keeps the pictures shown before, and is loaded the moment they have all arrived.
TEST_F(ResourceManagerTest, AThemeOnItsWayKeepsThePicturesBeforeAndLoadsWhenTheyArrive) {
    WriteResource("sets/one", R"({"tiles":["tiles/one/a","tiles/one/b"]})");
    WriteResource("sets/two", R"({"tiles":["tiles/two/c"]})");
    manager.Awake();
    // The run's manager and the files on their way end with the test, whatever it found.
    struct Forget {
        ResourceManager& manager;
        // Runs on an early return from a failed ASSERT too, so neither the awakened manager nor
        // the expected files reach the next test.
        ~Forget() {
            manager.OnDestroy();
            engine::Resources::ExpectLater({});
        }
    } forget{manager};
    manager.LoadThemeResources(playerProgress);
    ASSERT_EQ(manager.arrayTiles.size(), 1u);

    // References into the theme list, valid as long as no theme is added or removed during the
    // test.
    GameTheme& one = playerProgress.gameThemeDataList->gameThemes[0];
    GameTheme& two = playerProgress.gameThemeDataList->gameThemes[1];
    struct Case {
        std::vector<std::string> later;
        bool oneArriving;
    };
    // Expected files carry an ending that theme names lack: "bg/one.jpg" counts for the background
    // "bg/one". The second row matches a name found only in the tile set, so the answer depends on
    // that list as well. Another theme's tile or a font does not make theme one wait.
    for (const Case& c : std::vector<Case>{
             {{"bg/one.jpg"}, true},
             {{"tiles/one/b.png"}, true},
             {{"tiles/two/c.png", "fonts/fallback/Sans.ttf"}, false},
             {{}, false},
         }) {
        engine::Resources::ExpectLater(c.later);
        EXPECT_EQ(ResourceManager::Arriving(one), c.oneArriving) << testing::PrintToString(c.later);
    }

    // One late tile is enough to hold back the whole theme, although its background and other tile
    // are not on the list.
    engine::Resources::ExpectLater({"tiles/one/b.png"});
    two.active = false;
    one.active = true;
    EXPECT_TRUE(ResourceManager::ActiveThemeArriving(playerProgress));
    pictures.asked.clear();
    // The refusal comes before any request, so the old pictures are not half replaced.
    EXPECT_FALSE(manager.LoadThemeResources(one));
    EXPECT_TRUE(pictures.asked.empty());
    ASSERT_EQ(manager.arrayTiles.size(), 1u) << "theme two's pictures stay until one's arrive";
    EXPECT_EQ(manager.themeBackground->Name(), "bg/two");

    // No load is called after this: the arrival itself must make the awakened manager load the
    // theme that is active by now, which is theme one with its two tiles.
    engine::Resources::AllArrived();
    EXPECT_FALSE(ResourceManager::ActiveThemeArriving(playerProgress));
    ASSERT_EQ(manager.arrayTiles.size(), 2u);
    EXPECT_EQ(manager.arrayTiles[1]->Name(), "tiles/one/b");
    EXPECT_EQ(manager.themeBackground->Name(), "bg/one");
}
