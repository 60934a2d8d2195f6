/*
 * Plays small hand-made boards and the shipped levels with the automatic players and checks their
 * picks, their results and the state they leave behind. The small boards are written as letter
 * strings, where 'a' is picture 0, 'b' picture 1 and so on; one helper lays them out as free tiles
 * and another fills the tray. The last test deals the real levels with fixed seeds and compares
 * the wins from world to world, so its result depends on the level files as well as on the code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardPlayers.h"
#include "board/TileDealer.h"
#include "core/Util.h"
#include "tests/board/BoardFixtures.h"

using namespace boardtest;

namespace {

// Cell indexes count up from 700, so no two tiles of one call share an index: "aab" gives 700, 701
// and 702.
void PutInTray(RTTileMap& board, const std::string& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        auto tile = std::make_shared<RTTileData>();
        tile->textureKey = keys[i] - 'a';
        tile->layerIndex = 0;
        tile->cellIndex = 700 + static_cast<int32_t>(i);
        board.baggedTiles.AddTileToBagged(tile);
    }
}

// One layer of free tiles side by side, pictures given as letters.
RTTileMap Row(const std::string& keys) {
    std::vector<Cell> cells;
    // Twelve tiles to a line, two cells apart so that they don't overlap: tile 13 (counted from 0)
    // lands at row 2, column 2.
    for (size_t i = 0; i < keys.size(); ++i)
        cells.push_back({static_cast<int>(i / 12) * 2, static_cast<int>(i % 12) * 2});
    TileMap map;
    CellLayer layer(0);
    for (Cell c : cells) layer.arrayTile.push_back(*layer.NewTile(c.row, c.column));
    map.totalTile = static_cast<int32_t>(cells.size());
    map.totalArt = 1;
    map.AppendLayer(std::move(layer));
    RTTileMap board = RTTileMap::CreateFromTileMap(map);
    // Relies on the board keeping the tiles in the order they were appended, so letter i belongs
    // to cell i.
    for (size_t i = 0; i < keys.size(); ++i) board.arrayLayers[0].arrayTiles[i]->textureKey = keys[i] - 'a';
    return board;
}

}  // namespace

TEST(GreedyPlayer, FinishesAThreeBeforeAnythingElseAndOtherwiseFollowsTheCopies) {
    struct Case {
        const char* name;
        std::string tray;
        std::string free;
        char expected;
    };
    // The first case needs one more a against three b; the second needs two more b against three
    // a. In the last, one c in the tray and one free make two, against one of each other picture.
    const Case cases[] = {
        {"a pair in the tray clears first", "aa", "bbbca", 'a'},
        {"the three nearest done wins", "b", "aaabb", 'b'},
        {"no three: most copies in sight", "", "abcbd", 'b'},
        {"copies in the tray count as seen", "c", "abcd", 'c'},
    };
    for (const Case& c : cases) {
        RTTileMap board = Row(c.free);
        PutInTray(board, c.tray);
        RTTilePtr pick = BoardPlayers::GreedyPick(board);
        ASSERT_NE(pick, nullptr) << c.name;
        EXPECT_EQ(static_cast<char>('a' + pick->textureKey), c.expected) << c.name;
    }
}

TEST(GreedyPlayer, PlaysABoardToItsEndAndTellsWinFromLoss) {
    // Lower tiles come free as the top ones go.
    RTTileMap stacked = MakeBoard(
        {{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}}, {{0, 1}, {4, 0}, {4, 4}}}, {"aabccb", "cab"});
    EXPECT_TRUE(BoardPlayers::PlayGreedy(stacked));
    // The nine tiles are three each of a, b and c, so a win has to leave both the board and the
    // tray empty.
    EXPECT_TRUE(stacked.FlatTileMap().empty());
    EXPECT_TRUE(stacked.IsBaggedEmpty());

    // Seven different pictures in sight and no pair: the tray fills whatever the order.
    RTTileMap hopeless = Row("abcdefg");
    EXPECT_FALSE(BoardPlayers::PlayGreedy(hopeless));
}

TEST(RandomPlayer, NeverMissesAPairInTheTrayAndRepeatsItselfForASeed) {
    // Three pairs wait in the tray: any d first fills it, so only clearing them first wins.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        RTTileMap board = Row("dabdcd");
        PutInTray(board, "aabbcc");
        EXPECT_TRUE(BoardPlayers::PlayRandom(board, seed)) << "seed " << seed;
    }

    RTTileMap a = Row("abcabcabcddd");
    RTTileMap b = a.Clone();
    EXPECT_EQ(BoardPlayers::PlayRandom(a, 7), BoardPlayers::PlayRandom(b, 7));
    // Comparing the whole saved text shows that both games ended in the same position, not just
    // with the same result.
    EXPECT_EQ(a.ToJsonText(), b.ToJsonText());
}

TEST(RandomPlayer, LeavesTheGamesSharedGeneratorAlone) {
    Util::Seed(5);
    int32_t expected = Util::Next(1000000);
    Util::Seed(5);
    // Built after the reseed, so neither the setup nor the play may draw from the shared
    // generator: one extra draw would shift the next number.
    RTTileMap board = Row("abcabcabc");
    BoardPlayers::PlayRandom(board, 3);
    EXPECT_EQ(Util::Next(1000000), expected);
}

// The difficulty curve the atlas draws (docs/atlas): the greedy player clears nearly every deal
// of world 1 and fewer in each world after. A level edit that breaks the fall shows here.
TEST(GreedyPlayer, ShippedWorldsGrowHarderOneAfterAnother) {
    const std::filesystem::path data = std::filesystem::path(TESSERA_SOURCE_DIR) / "resources/data";
    auto worlds = nlohmann::json::parse(ReadText((data / "worlds.json").string()));
    std::vector<int> won;
    for (const auto& world : worlds["dataList"]) {
        const std::filesystem::path folder = data / ("world_" + std::to_string(world["worldID"].get<int>()));
        auto levels = nlohmann::json::parse(ReadText((folder / "levels.json").string()));
        int wins = 0;
        for (const auto& level : levels["dataList"]) {
            std::string error;
            auto map = TileMap::LoadFile(
                (folder / (std::to_string(level["levelID"].get<int>()) + ".json")).string(), &error);
            ASSERT_TRUE(map) << error;
            for (uint64_t seed = 1; seed <= 20; ++seed) {
                RTTileMap board = RTTileMap::CreateFromTileMap(*map);
                // Seeded right before the deal, so a deal depends on its level and seed and not on
                // the games played before it.
                Util::Seed(seed);
                ASSERT_TRUE(TileDealer::Deal(board, map->totalArt));
                wins += BoardPlayers::PlayGreedy(board);
            }
        }
        won.push_back(wins);
    }
    // Also guards front() and back() below, which need a list that isn't empty.
    ASSERT_GE(won.size(), 10u);
    // A count of deals, not a share: with 20 seeds per level, 380 wins take at least 19 levels.
    EXPECT_GE(won.front(), 380) << "world 1 should be won on nearly every deal";
    for (size_t w = 1; w < won.size(); ++w)
        EXPECT_LE(won[w], won[w - 1]) << "world " << w + 1 << " is easier than world " << w;
    // Multiplies before dividing, so little is lost to rounding: 390 wins in the first world put
    // the bound at 312.
    EXPECT_LT(won.back(), won.front() * 4 / 5) << "the last world should be clearly harder than the first";
}
