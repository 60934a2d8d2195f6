/*
 * Checks how the deepest level is picked from a folder of world_N/M.json maps: by tile count, then
 * by layer count, then by play order. The fixture writes small maps into a temp folder, and the
 * tests compare the world and level that FindDeepestLevel returns. When the lab is built, its
 * deepest command has to print the same answer for the shipped levels.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/DeepestLevel.h"
#include "tests/board/BoardFixtures.h"
#include "tests/board/LabRun.h"

using namespace boardtest;

namespace {

namespace fs = std::filesystem;

// A level map with a number of layers, each of them `perLayer` tiles side by side.
TileMap Map(int layers, int perLayer) {
    TileMap map;
    map.totalArt = 1;
    for (int l = 0; l < layers; ++l) {
        CellLayer layer(l);
        for (int t = 0; t < perLayer; ++t) layer.arrayTile.push_back(*layer.NewTile(0, 2 * t));
        map.totalTile += perLayer;
        map.AppendLayer(std::move(layer));
    }
    return map;
}

struct Level {
    int world, level, layers, perLayer;
};

class DeepestLevel : public testing::Test {
  protected:
    // The process id keeps test processes that run side by side out of one another's folder. Ids
    // are reused, so a folder left by a killed run is removed first.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tessera-deepest-" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Starts from an empty folder: otherwise the 15-tile world 1 level 2 of the first case would
    // stay behind and beat the 12-tile levels of the second.
    std::string Write(const std::vector<Level>& levels) {
        fs::remove_all(root_);
        for (const Level& l : levels) {
            const fs::path world = root_ / ("world_" + std::to_string(l.world));
            fs::create_directories(world);
            // The stream is a temporary, so the map is flushed and closed when the statement ends.
            std::ofstream(world / (std::to_string(l.level) + ".json"))
                << Map(l.layers, l.perLayer).ToJsonText();
            // A world's catalogue sits beside its maps and is no map.
            std::ofstream(world / "levels.json") << "[]";
        }
        return root_.string();
    }

    fs::path root_;
};

TEST_F(DeepestLevel, MostTilesThenMostLayersThenTheFirstInPlayOrder) {
    // A level's tiles are layers times perLayer. In the third case 3, 12, 12 and 12 tiles rule out
    // the first level, 3, 3 and 2 layers rule out the last, and of the two left world 2 level 1
    // comes first.
    struct Case {
        const char* why;
        std::vector<Level> levels;
        int world, level;
    } cases[] = {
        {"more tiles beat more layers", {{1, 1, 6, 2}, {1, 2, 3, 5}}, 1, 2},
        {"on equal tiles more layers win", {{1, 1, 2, 6}, {2, 1, 3, 4}, {2, 2, 1, 12}}, 2, 1},
        {"on a tie the earlier level", {{1, 1, 1, 3}, {2, 1, 3, 4}, {2, 2, 3, 4}, {3, 1, 2, 6}}, 2, 1},
        {"a later world counts", {{1, 1, 1, 3}, {2, 1, 1, 3}, {3, 1, 2, 3}}, 3, 1},
    };
    for (const Case& c : cases) {
        const auto found = FindDeepestLevel(Write(c.levels));
        ASSERT_TRUE(found) << c.why;
        EXPECT_EQ(found->world, c.world) << c.why;
        EXPECT_EQ(found->level, c.level) << c.why;
    }
}

TEST_F(DeepestLevel, AFolderWithoutMapsHasNone) {
    fs::create_directories(root_);
    EXPECT_FALSE(FindDeepestLevel(root_.string()));
    EXPECT_FALSE(FindDeepestLevel((root_ / "missing").string()));
}

#ifdef TESSERA_LAB
// The scripts' way to the same level: the lab prints what the benchmarks find.
TEST_F(DeepestLevel, TheLabNamesTheSameLevel) {
    const auto shipped = FindDeepestLevel(std::string(TESSERA_SOURCE_DIR) + "/resources/data");
    ASSERT_TRUE(shipped);
    const LabRun run = Lab("deepest " + Quoted(std::string(TESSERA_SOURCE_DIR) + "/resources/data"));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto printed = nlohmann::json::parse(run.out);
    EXPECT_EQ(printed["world"], shipped->world);
    EXPECT_EQ(printed["level"], shipped->level);
    EXPECT_EQ(printed["tiles"], shipped->tiles);
    EXPECT_EQ(printed["layers"], shipped->layers);

    // SetUp leaves no folder, so it is made here: the lab is to meet an empty folder, not a
    // missing one.
    fs::create_directories(root_);
    const LabRun empty = Lab("deepest " + Quoted(root_.string()));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "tessera-lab deepest: " + root_.string() + ": no level maps (world_N/M.json) in it\n");
}
#endif

}  // namespace
