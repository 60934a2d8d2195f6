/*
 * Checks the level data in the resources folder against the raw sources it is translated from and
 * against the rules of the game. The helpers list worlds from worlds.json and maps from the files
 * on disk, so new content is covered without touching the tests. Map tests look at playability,
 * size, duplicates and difficulty; catalogue tests look at keys, locks and rewards, and match each
 * level list with its map files. Lower bounds on the number of worlds and maps keep the loops from
 * passing on an empty folder.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "board/TileMap.h"
#include "tests/support/ScratchFolder.h"
#include "tools/translate/RawLevelTranslator.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kResources = fs::path(TESSERA_SOURCE_DIR) / "resources";
const fs::path kRawLevels = fs::path(TESSERA_SOURCE_DIR) / "resources-src" / "levels";
// The smallest tile set has more pictures than this; no level may ask for more.
constexpr int kMaxPictures = 16;
// A portrait phone shows the board plus a tile of margin; wider boards shrink the tiles.
constexpr int kMaxWidthCells = 18;
constexpr int kMaxHeightCells = 22;

// Malformed JSON makes parse throw, which GoogleTest reports as a failure of the running test.
Json ReadJson(const fs::path& path) { return Json::parse(RawLevelTranslator::ReadFile(path.string())); }

// The keys in the order they stand in the file, since ordered_json keeps it. Comparing with a list
// therefore checks the order as well as the names.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// True as soon as one cell of the tile is also in the layer; a partial overlap is enough. The
// binary search needs arrayCellIndex in ascending order.
bool Covers(const CellLayer& layer, const TileData& tile) {
    for (int32_t cell : tile.GetCellIndex())
        if (std::binary_search(layer.arrayCellIndex.begin(), layer.arrayCellIndex.end(), cell)) return true;
    return false;
}

struct PileFacts {
    int freeTiles = 0;
    // Free tiles that a layer higher up still overlaps: a player would see them covered.
    int hiddenFreeTiles = 0;
};

// A tile is free when the layer directly above does not overlap it. Layers further up do not
// change that and are only used to count the free tiles they hide. With three layers, a bottom
// tile under a gap in the middle one but below a tile of the top one counts both as free and as
// hidden.
PileFacts Facts(const TileMap& map) {
    PileFacts facts;
    for (size_t k = 0; k < map.layers.size(); ++k) {
        for (const auto& tile : map.layers[k].arrayTile) {
            // The top layer has nothing above it, so all its tiles are free.
            if (k + 1 < map.layers.size() && Covers(map.layers[k + 1], tile)) continue;
            ++facts.freeTiles;
            // Starts two layers up because the one directly above has just been ruled out. The
            // break counts a tile once, however many layers hide it.
            for (size_t j = k + 2; j < map.layers.size(); ++j)
                if (Covers(map.layers[j], tile)) {
                    ++facts.hiddenFreeTiles;
                    break;
                }
        }
    }
    return facts;
}

// In the order of the file, which other tests rely on for the first and the last world.
std::vector<int> WorldIds() {
    std::vector<int> ids;
    Json worlds = ReadJson(kResources / "data" / "worlds.json");
    for (const auto& w : worlds["dataList"]) ids.push_back(w["worldID"].get<int>());
    return ids;
}

fs::path WorldFolder(int world) { return kResources / "data" / ("world_" + std::to_string(world)); }

// Map files by level number, so level 2 comes before level 10, unlike in an order by name. A JSON
// file whose name does not start with a number makes stoi throw and fails the test.
std::map<int, fs::path> MapFiles(int world) {
    std::map<int, fs::path> maps;
    for (const auto& entry : fs::directory_iterator(WorldFolder(world))) {
        std::string stem = entry.path().stem().string();
        // The level list lies in the same folder as the maps and must not be taken for one.
        if (entry.path().extension() != ".json" || stem == "levels") continue;
        maps[std::stoi(stem)] = entry.path();
    }
    return maps;
}

// Hands out its files' paths as text, as the commands under test take them.
class TempFolder : public testsupport::ScratchFolder {
  public:
    TempFolder() : ScratchFolder("shipped") {}
    // Hides the base class's operator, which returns a path, so that the result can go straight to
    // functions taking a string.
    std::string operator/(const std::string& name) const { return (Path() / name).string(); }
};

}  // namespace

TEST(ShippedLevels, CommittedMapsAreTheTranslationOfTheirRawSources) {
    TempFolder dir;
    int worlds = 0;
    for (int world : WorldIds()) {
        fs::path raw = kRawLevels / ("world_" + std::to_string(world) + ".txt");
        ASSERT_TRUE(fs::exists(raw)) << raw;
        ++worlds;
        std::string out = dir / ("world_" + std::to_string(world));
        // Translation takes two steps: the raw text becomes one JSON file, which is then split
        // into a map per level. The intermediate file is reused for each world, while the maps go
        // to a folder of their own.
        RawLevelTranslator::TranslateRawFile(raw.string(), dir / "translate.json");
        auto written = RawLevelTranslator::WriteTileMaps(dir / "translate.json", out);
        // The loop below finds a translated map that was not shipped; comparing the counts also
        // finds a shipped map that has no raw source.
        EXPECT_EQ(written.size(), MapFiles(world).size()) << raw;
        for (const auto& w : written) {
            fs::path shipped = WorldFolder(world) / RawLevelTranslator::MapFileName(w.level);
            ASSERT_TRUE(fs::exists(shipped)) << shipped;
            // Compares the text exactly, so even a difference in formatting or key order fails.
            EXPECT_EQ(RawLevelTranslator::ReadFile(shipped.string()), w.map.ToJsonText())
                << shipped << " differs from the translation of " << raw;
        }
    }
    EXPECT_GE(worlds, 10);

    RawLevelTranslator::TranslateRawFile((kRawLevels / "tutorial.txt").string(), dir / "tutorial.json");
    auto tutorial = RawLevelTranslator::WriteTileMaps(dir / "tutorial.json", dir / "tutorial");
    ASSERT_EQ(tutorial.size(), 1u);
    EXPECT_EQ(RawLevelTranslator::ReadFile((kResources / "tutorial.json").string()),
              tutorial[0].map.ToJsonText());
}

TEST(ShippedLevels, EveryMapIsPlayableAndFitsAPortraitBoard) {
    int maps = 0;
    for (int world : WorldIds()) {
        for (const auto& [level, path] : MapFiles(world)) {
            SCOPED_TRACE(path.string());
            ++maps;
            std::string error;
            auto map = TileMap::LoadFile(path.string(), &error);
            ASSERT_TRUE(map) << error;
            // Validate returns a list of problems; comparing it with an empty list prints them
            // when the check fails.
            EXPECT_EQ(map->Validate(kMaxPictures), std::vector<std::string>{});
            // Tiles are dealt in threes: 24 tiles make 8 sets, so at most 8 pictures can appear.
            EXPECT_LE(map->totalArt, map->totalTile / 3) << "some pictures would never be dealt";
            EXPECT_LE(map->width, kMaxWidthCells);
            EXPECT_LE(map->height, kMaxHeightCells);
            EXPECT_LE(map->layers.size(), 10u);
            PileFacts facts = Facts(*map);
            // The player must be able to trust what is seen: a tile that can be picked may not lie
            // under one from a higher layer.
            EXPECT_EQ(facts.hiddenFreeTiles, 0);
            // A careful first pick needs a few tiles to choose from.
            EXPECT_GE(facts.freeTiles, std::min(map->totalArt + 2, 8));
        }
    }
    // Guards against a run that finds few or no maps and so checks almost nothing.
    EXPECT_GE(maps, 200);
}

TEST(ShippedLevels, NoLevelIsACopyOfAnother) {
    // Two levels alike in where every tile sits are one level twice, whatever their pictures.
    std::map<std::string, std::string> seen;
    for (int world : WorldIds()) {
        for (const auto& [level, path] : MapFiles(world)) {
            std::string error;
            auto map = TileMap::LoadFile(path.string(), &error);
            ASSERT_TRUE(map) << error;
            std::string shape;
            for (const auto& layer : map->layers) {
                // The bar closes a layer, so that "1,2,|3,|" and "1,|2,3,|" stay different
                // although they list the same cells.
                for (const auto& tile : layer.arrayTile) shape += std::to_string(tile.cellIndex) + ",";
                shape += "|";
            }
            // On a repeat emplace keeps the earlier entry, so the message can name both files.
            auto [it, added] = seen.emplace(shape, path.string());
            EXPECT_TRUE(added) << path << " lays its tiles exactly as " << it->second;
        }
    }
}

TEST(ShippedLevels, DifficultyStartsGentleAndGrowsDeep) {
    std::string error;
    auto first = TileMap::LoadFile((WorldFolder(1) / "1.json").string(), &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->layers.size(), 2u);
    EXPECT_GE(first->totalTile, 18);
    EXPECT_LE(first->totalTile, 24);
    EXPECT_GE(first->totalArt, 3);
    EXPECT_LE(first->totalArt, 4);

    std::vector<int> worlds = WorldIds();
    // The last level of the last world in the list, which has to be much deeper and larger than
    // the first.
    auto last = TileMap::LoadFile((WorldFolder(worlds.back()) / "20.json").string(), &error);
    ASSERT_TRUE(last) << error;
    EXPECT_GE(last->layers.size(), 8u);
    EXPECT_GE(last->totalTile, 150);
}

// The final check is a counting argument: with 4 pictures, 8 free tiles could show each one just
// twice, but a ninth must complete a three.
TEST(ShippedLevels, TutorialShowsAMatchOfThreeWhateverTheDeal) {
    std::string error;
    auto map = TileMap::LoadFile((kResources / "tutorial.json").string(), &error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->layers.size(), 2u);
    EXPECT_GE(map->totalTile, 18);
    EXPECT_LE(map->totalTile, 24);
    // With more free tiles than twice the pictures, some picture shows three times.
    EXPECT_GT(Facts(*map).freeTiles, 2 * map->totalArt);
}

TEST(ShippedCatalogue, WorldListHasTheCatalogueKeysAndOnlyTheFirstWorldOpen) {
    Json worlds = ReadJson(kResources / "data" / "worlds.json");
    ASSERT_EQ(Keys(worlds), std::vector<std::string>{"dataList"});
    ASSERT_GE(worlds["dataList"].size(), 10u);
    std::set<int> ids;
    for (size_t i = 0; i < worlds["dataList"].size(); ++i) {
        const Json& w = worlds["dataList"][i];
        SCOPED_TRACE(w.dump());
        EXPECT_EQ(Keys(w), (std::vector<std::string>{"worldID", "title", "longtitle", "isLocked"}));
        EXPECT_TRUE(w["worldID"].is_number_integer());
        // The second value of insert is false for an ID already seen, so this rejects duplicate
        // worlds.
        EXPECT_TRUE(ids.insert(w["worldID"].get<int>()).second);
        EXPECT_FALSE(w["title"].get<std::string>().empty());
        // The long title must be strictly longer, so a plain copy of the short one fails.
        EXPECT_GT(w["longtitle"].get<std::string>().size(), w["title"].get<std::string>().size());
        EXPECT_EQ(w["isLocked"].get<bool>(), i > 0);
    }
}

TEST(ShippedCatalogue, LevelListsMatchTheirMapsAndPayMoreAsTheGameGoesOn) {
    // Carried over from one world to the next and not reset, so the three-star reward may never
    // drop anywhere in the whole game.
    int previousThree = 0;
    bool firstWorld = true;
    for (int world : WorldIds()) {
        Json list = ReadJson(WorldFolder(world) / "levels.json");
        ASSERT_EQ(Keys(list), std::vector<std::string>{"dataList"});
        const Json& levels = list["dataList"];
        EXPECT_EQ(levels.size(), 20u) << "world " << world;

        std::set<int> ids;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Json& level = levels[i];
            SCOPED_TRACE("world " + std::to_string(world) + ": " + level.dump());
            EXPECT_EQ(Keys(level), (std::vector<std::string>{"levelID", "title", "isLocked", "totalStar",
                                                             "thumbIndex", "levelReward"}));
            int id = level["levelID"].get<int>();
            ids.insert(id);
            EXPECT_FALSE(level["title"].get<std::string>().empty());
            // Only the first level of the first world starts unlocked; the first level of any
            // later world is locked too.
            EXPECT_EQ(level["isLocked"].get<bool>(), !(firstWorld && i == 0));
            EXPECT_EQ(level["totalStar"].get<int>(), 0);

            const Json& reward = level["levelReward"];
            EXPECT_EQ(Keys(reward), (std::vector<std::string>{"oneStarCoin", "twoStarCoin", "threeStarCoin",
                                                              "bonusCoin", "arrayBonus", "keyCount"}));
            int one = reward["oneStarCoin"].get<int>();
            int two = reward["twoStarCoin"].get<int>();
            int three = reward["threeStarCoin"].get<int>();
            EXPECT_GT(one, 0);
            // Strictly rising within a level, while from level to level the three-star reward may
            // also stay the same.
            EXPECT_LT(one, two);
            EXPECT_LT(two, three);
            EXPECT_GE(three, previousThree);
            previousThree = three;

            // Each fifth level by position is a bonus level: i is 4, 9, 14 and 19 in a list of
            // twenty.
            bool bonus = (i + 1) % 5 == 0;
            EXPECT_EQ(level["thumbIndex"].get<int>(), bonus ? 1 : 0);
            const Json& chests = reward["arrayBonus"];
            int keys = reward["keyCount"].get<int>();
            if (!bonus) {
                EXPECT_TRUE(chests.empty());
                EXPECT_EQ(keys, 0);
                // Ordinary levels have no chests, so the checks below apply to bonus levels only.
                continue;
            }
            // Fewer keys than chests makes the choice matter; every chest holds something.
            EXPECT_GE(chests.size(), 3u);
            EXPECT_GE(keys, 1);
            EXPECT_LT(keys, static_cast<int>(chests.size()));
            for (const Json& chest : chests) {
                EXPECT_EQ(Keys(chest), (std::vector<std::string>{"bonusKind", "amount"}));
                EXPECT_GE(chest["bonusKind"].get<int>(), 1);
                EXPECT_LE(chest["bonusKind"].get<int>(), 4);
                EXPECT_GT(chest["amount"].get<int>(), 0);
            }
        }
        // Equal sets cover both directions: a listed level without a map fails, and so does a map
        // that no list mentions.
        std::set<int> maps;
        for (const auto& [id, path] : MapFiles(world)) maps.insert(id);
        EXPECT_EQ(ids, maps) << "world " << world << ": the level list and the map files disagree";
        firstWorld = false;
    }
}
