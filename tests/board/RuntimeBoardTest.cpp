/*
 * Checks the board in play, from its creation out of a level map to saving, reading back and
 * dealing pictures. A tile is locked while the layer directly above covers one of its cells;
 * picking moves it to the tray, which frees tiles below, and undo reverses this. Layers,
 * arrayTiles and arrayFILOTiles share the same tile objects through pointers: arrayTiles is the
 * tray as shown and arrayFILOTiles the order of picks. Cloning and reading must therefore rebuild
 * those links inside the new board. Pictures are -1 until a deal, and the reader refuses a board
 * that breaks the rules of play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "board/TileDealer.h"
#include "core/Util.h"
#include "tests/board/BoardFixtures.h"

using namespace boardtest;

namespace {
// Lists the lock flags in the order of FlatTileMap, which runs from the bottom layer up and
// follows the tile order within a layer.
std::vector<bool> Locks(const RTTileMap& board) {
    std::vector<bool> locks;
    for (const auto& t : board.FlatTileMap()) locks.push_back(t->locked);
    return locks;
}

// Returns an empty board when reading fails. EXPECT is used because a fatal ASSERT returns without
// a value and so cannot stand in a function that returns one.
RTTileMap FixtureBoard(const std::string& name) {
    std::string error;
    auto board = RTTileMap::FromJsonText(ReadText(Fixture(name)), &error);
    EXPECT_TRUE(board) << error;
    return board ? std::move(*board) : RTTileMap();
}
}  // namespace

TEST(RTTileMap, CreationCopiesTheMapAndOnlyTheNextLayerLocks) {
    std::string error;
    auto map = TileMap::LoadFile(Fixture("three_layers.json"), &error);
    ASSERT_TRUE(map) << error;
    RTTileMap board = RTTileMap::CreateFromTileMap(*map);
    // The text is compared literally because key order is part of the saved format. The first tile
    // already shows locked true, so locks are worked out during creation and not on the first
    // move.
    std::string head =
        R"({"width":10,"height":4,"left":0,"top":3,"right":9,"bottom":0,"world":1,"level":1,"totalTile":6,)"
        R"("remainTile":6,"totalArt":2,"arrayArts":[],"arrayLayers":[{"layerIndex":0,"arrayTiles":[)"
        R"({"textureKey":-1,"layerIndex":0,"row":0,"column":0,"cellIndex":0,"locked":true},)";
    std::string text = board.ToJsonText();
    EXPECT_EQ(text.substr(0, head.size()), head);
    std::string tail =
        R"(],"arrayIndexes":[5,6,33,34]}],"baggedTiles":{"arrayTiles":[],"arrayFILOTiles":[]}})";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    ASSERT_EQ(board.arrayLayers.size(), 3u);
    EXPECT_EQ(board.arrayLayers[1].arrayIndexes, map->layers[1].arrayCellIndex);
    for (const auto& t : board.FlatTileMap()) EXPECT_EQ(t->textureKey, -1);
    // Each pair is layer and cell. The tile at cell 0 covers 0, 1, 28 and 29, and the one above at
    // cell 1 shares 1 and 29 with it, which locks it. The tile at cell 5 shares 5 and 33 with the
    // one at cell 4 but is two layers up, so it does not count.
    EXPECT_EQ(Ids(board.FlatTileMap()),
              (std::vector<std::pair<int, int>>{{0, 0}, {0, 4}, {0, 8}, {1, 1}, {1, 64}, {2, 5}}));
    // Cell 0 lies under layer 1; cell 4 only under layer 2, two layers up; cell 8 was stored
    // locked but nothing covers it.
    EXPECT_EQ(Locks(board), (std::vector<bool>{true, false, false, false, false, false}));
    // Free tiles are listed from the top layer down, the opposite of FlatTileMap, while tiles
    // within a layer keep their order.
    EXPECT_EQ(Ids(board.GetUnlockTiles()),
              (std::vector<std::pair<int, int>>{{2, 5}, {1, 1}, {1, 64}, {0, 4}, {0, 8}}));
    EXPECT_TRUE(board.IsBaggedEmpty());

    RTTileMap flat = RTTileMap::CreateFromTileMap(MakeMap({{{0, 0}, {0, 2}, {4, 4}}}));
    EXPECT_EQ(Locks(flat), (std::vector<bool>{false, false, false}));
}

TEST(RTTileMap, GetRectSpansTheBounds) {
    // The tiles reach over columns 5 to 10 and rows 3 to 6, so the bounds are 6 by 4 cells
    // although the starting cells are only 4 and 2 apart.
    RTTileMap board = RTTileMap::CreateFromTileMap(MakeMap({{{3, 5}, {5, 9}}}));
    RectF r = board.GetRect();
    EXPECT_FLOAT_EQ(r.x, 0.64f * 5 - 8.96f);
    // The rectangle starts at its lower left corner. Row 6 ends at 0.64 * 7 below the grid's top,
    // which is why the factor is 7 and not 3.
    EXPECT_FLOAT_EQ(r.y, 8.96f - 0.64f * 7);
    EXPECT_FLOAT_EQ(r.width, 0.64f * 6);
    EXPECT_FLOAT_EQ(r.height, 0.64f * 4);
    EXPECT_FLOAT_EQ(board.GetBaseLocation().y, r.y);
}

TEST(RTTileMap, MovingATileFreesOnlyWhatNothingElseCovers) {
    // Layer 1's tile at (0,1) covers both bottom tiles; the one at (1,3) also covers (0,2).
    RTTileMap board = MakeBoard({{{0, 0}, {0, 2}}, {{0, 1}, {1, 3}}}, {"ab", "cd"});
    RTTilePtr bottomLeft = TileAt(board, 0, 0, 0), bottomRight = TileAt(board, 0, 0, 2);
    ASSERT_TRUE(bottomLeft->locked);
    ASSERT_TRUE(bottomRight->locked);
    std::string before = board.ToJsonText();

    // The moved tile covers 1, 2, 29 and 30. The one at (1, 3) starts at 31, a cell the bottom
    // right tile also covers, so that tile must stay locked; freeing everything beneath the moved
    // tile would be wrong.
    RTTilePtr top = TileAt(board, 1, 0, 1);
    board.MoveTileToBagged(top);
    EXPECT_FALSE(bottomLeft->locked);
    EXPECT_TRUE(bottomRight->locked);
    EXPECT_EQ(board.arrayLayers[1].arrayIndexes, (std::vector<int32_t>{31, 32, 59, 60}));
    EXPECT_EQ(board.baggedTiles.arrayTiles, std::vector<RTTilePtr>{top});
    EXPECT_EQ(board.baggedTiles.arrayFILOTiles, std::vector<RTTilePtr>{top});

    board.UndoOneTile();
    EXPECT_TRUE(bottomLeft->locked);
    EXPECT_TRUE(bottomRight->locked);
    EXPECT_TRUE(board.IsBaggedEmpty());
    EXPECT_EQ(board.arrayLayers[1].arrayTiles.back(), top) << "an undone tile goes to the end of its layer";
    // The returned tile's cells are appended too, so arrayIndexes of a running board is not
    // sorted, unlike a level layer's arrayCellIndex. Code that searches it must not assume an
    // order.
    EXPECT_EQ(board.arrayLayers[1].arrayIndexes, (std::vector<int32_t>{31, 32, 59, 60, 1, 2, 29, 30}));
    EXPECT_NE(board.ToJsonText(), before) << "only the order within layer 1 differs";

    RTTileMap empty = MakeBoard({{{0, 0}}}, {"a"});
    std::string unchanged = empty.ToJsonText();
    // With no pick to take back, undo leaves the board alone.
    empty.UndoOneTile();
    EXPECT_EQ(empty.ToJsonText(), unchanged);
}

TEST(RTLayer, UnlockAndLockAnswerTheTilesWhoseStateChanged) {
    RTTileMap board = MakeBoard({{{0, 0}, {0, 2}}, {{0, 1}, {1, 3}}}, {"ab", "cd"});
    RTLayer& below = board.arrayLayers[0];
    RTLayer& above = board.arrayLayers[1];
    RTTilePtr top = TileAt(board, 1, 0, 1);
    EXPECT_EQ(Ids(below.SearchTile(top->GetCellIndex())), (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}}));
    EXPECT_TRUE(below.ContainTile(*top));
    // The four cells need not form a tile. None of 0, 3, 28 and 56 is covered in the upper layer,
    // although its tiles lie close by.
    EXPECT_FALSE(above.ContainTile(std::array<int32_t, 4>{0, 3, 28, 56}));

    board.MoveTileToBagged(top);
    top->locked = false;
    // The answer holds the tiles whose flag flipped, not all that lie beneath, so a caller can
    // update just those. The move had freed (0, 0), and this locks it again.
    auto relock = below.LockTileBelow(*top);
    EXPECT_EQ(Ids(relock), (std::vector<std::pair<int, int>>{{0, 0}})) << "(0,2) was locked all along";
    // The upper layer is passed in to see what still covers each tile. The moved tile has already
    // left it, so nothing covers (0, 0), while cell 31 still covers (0, 2).
    auto freed = below.UnlockTiles(above, *top);
    EXPECT_EQ(Ids(freed), (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST(RTTileMap, MovingATileThatAlreadyLeftChangesNothing) {
    LogCapture log;
    RTTileMap board = MakeBoard({{{0, 0}, {0, 2}}}, {"ab"});
    RTTilePtr tile = TileAt(board, 0, 0, 0);
    board.MoveTileToBagged(tile);
    std::string once = board.ToJsonText();
    // A second move of the same tile must be noticed by its absence from the layer. Otherwise the
    // tray and the undo order would hold it twice and one undo could not restore the board.
    board.MoveTileToBagged(tile);
    EXPECT_EQ(board.ToJsonText(), once);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(RTTileMap, PickAppliesThePlayRuleAndRefusesWhatCannotBePicked) {
    RTTileMap board = MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {2, 0}}, {{0, 1}}}, {"aaab", "c"});
    RTTilePtr locked = TileAt(board, 0, 0, 0);
    EXPECT_EQ(board.PickTile(locked).refusal, RTBaggedPlacement::Refusal::Locked);
    // The ghost copies a locked tile, yet the answer is NotOnBoard: whether the board has the tile
    // is settled before its lock is considered.
    auto ghost = std::make_shared<RTTileData>(*locked);
    ghost->cellIndex = 200;
    EXPECT_EQ(board.PickTile(ghost).refusal, RTBaggedPlacement::Refusal::NotOnBoard);

    EXPECT_TRUE(board.PickTile(TileAt(board, 1, 0, 1)).accepted);
    EXPECT_FALSE(locked->locked);
    // A copy of the record, as a view or a saved board might hold, still finds the layer's tile.
    RTTilePtr record = TileAt(board, 0, 0, 2);
    auto copy = std::make_shared<RTTileData>(*record);
    EXPECT_TRUE(board.PickTile(copy).accepted);
    // The tray must receive the layer's own object and not the copy passed in, or later changes to
    // the tile would reach only one of the two.
    EXPECT_EQ(board.baggedTiles.arrayTiles[1], record);
    EXPECT_TRUE(board.PickTile(locked).accepted);
    // The tray holds c, a, a, so the third a lands in slot 3. The slot is the position before the
    // three are cleared, and only the c remains afterwards.
    RTBaggedPlacement third = board.PickTile(TileAt(board, 0, 0, 4));
    EXPECT_TRUE(third.cleared);
    EXPECT_EQ(third.slot, 3);
    EXPECT_EQ(Letters(board.baggedTiles.arrayTiles), "c");
    EXPECT_EQ(Letters(board.FlatTileMap()), "b");

    RTTileMap full =
        MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}, {0, 12}, {0, 14}}}, {"abcdefgh"});
    // Seven different pictures fill the tray without a match. The seventh pick is still accepted;
    // only the eighth is refused, and its tile stays on the board.
    for (int c = 0; c < 14; c += 2) EXPECT_TRUE(full.PickTile(TileAt(full, 0, 0, c)).accepted);
    RTBaggedPlacement refused = full.PickTile(TileAt(full, 0, 0, 14));
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.refusal, RTBaggedPlacement::Refusal::TrayFull);
    EXPECT_EQ(full.FlatTileMap().size(), 1u);
}

TEST(RTTileMap, CloneSharesNothing) {
    RTTileMap board = MakeBoard({{{0, 0}, {0, 2}}, {{0, 1}}}, {"ab", "c"});
    board.MoveTileToBagged(TileAt(board, 1, 0, 1));
    std::string before = board.ToJsonText();

    RTTileMap copy = board.Clone();
    EXPECT_EQ(copy.ToJsonText(), before);
    // Tiles are held by pointer, so equal text does not prove a separate copy. Comparing addresses
    // shows that no tile object is shared.
    for (const auto& t : copy.FlatTileMap()) {
        auto live = board.FlatTileMap();
        EXPECT_EQ(std::find(live.begin(), live.end(), t), live.end());
    }
    EXPECT_NE(copy.baggedTiles.arrayTiles[0], board.baggedTiles.arrayTiles[0]);
    // Inside the copy both tray lists must point to one object again. With separate copies, undo
    // would look for a tile that the shown tray does not hold.
    EXPECT_EQ(copy.baggedTiles.arrayFILOTiles[0], copy.baggedTiles.arrayTiles[0]);

    copy.FlatTileMap()[0]->textureKey = 7;
    // The tile at (0, 0) is free because its cover is already in the tray. The two undos then take
    // back this pick and the one made before cloning, so the copy's whole history is exercised
    // without touching the source.
    copy.MoveTileToBagged(TileAt(copy, 0, 0, 0));
    copy.UndoOneTile();
    copy.UndoOneTile();
    EXPECT_EQ(board.ToJsonText(), before);

    copy.Clean();
    EXPECT_TRUE(copy.arrayLayers.empty());
    EXPECT_TRUE(copy.IsBaggedEmpty());
    EXPECT_TRUE(copy.baggedTiles.arrayFILOTiles.empty());
    EXPECT_EQ(board.ToJsonText(), before);
}

TEST(RTTileMap, SavedBoardReadsBackRelinkedAndUndoesInOrder) {
    RTTileMap board = FixtureBoard("saved_board.json");
    EXPECT_EQ(board.ToJsonText() + "\n", ReadText(Fixture("saved_board.json")))
        << "writing gives the same text back";
    const auto& tray = board.baggedTiles;
    ASSERT_EQ(tray.arrayFILOTiles.size(), 3u);
    // The saved text writes each tray tile in both lists. Reading has to join the two records into
    // one object, so this compares pointers and not contents.
    for (const auto& t : tray.arrayFILOTiles)
        EXPECT_NE(std::find(tray.arrayTiles.begin(), tray.arrayTiles.end(), t), tray.arrayTiles.end());

    EXPECT_EQ(Letters(tray.arrayTiles), "bba");
    // Undo has to search the tray for the last picked tile; taking the tray's last element would
    // return the wrong one.
    board.UndoOneTile();  // the last pick sits in the middle of the tray
    EXPECT_EQ(Ids(board.baggedTiles.arrayTiles), (std::vector<std::pair<int, int>>{{1, 1}, {2, 5}}));
    board.UndoOneTile();
    board.UndoOneTile();
    EXPECT_TRUE(board.IsBaggedEmpty());
    // All six tiles are back and one of them is locked, since a returning tile locks again what it
    // covers in the layer below.
    EXPECT_EQ(Locks(board), (std::vector<bool>{false, false, true, false, false, false}));
}

TEST(RTTileMap, UndoKeepsATileWhoseLayerIsMissing) {
    LogCapture log;
    RTTileMap board = FixtureBoard("saved_board.json");
    // The last entry of arrayFILOTiles is the next to be undone. Its layer does not exist on this
    // board, so undo must log and keep the tile in the tray; taking it out first would lose it.
    board.baggedTiles.arrayFILOTiles.back()->layerIndex = 9;
    board.UndoOneTile();
    EXPECT_EQ(board.baggedTiles.arrayTiles.size(), 3u);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(RTTileMap, ReaderNamesTheBadValueAndIgnoresUnknownKeys) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"arrayLayers":[)", "malformed JSON at byte"},
        {R"("board")", "expected a board object, found string"},
        {R"({"width":3})", "no \"arrayLayers\" list"},
        {R"({"arrayLayers":[{"arrayTiles":[{"locked":"no"}]}]})",
         "arrayLayers[0].arrayTiles[0].locked: expected true"},
        {R"({"arrayLayers":[],"baggedTiles":{"arrayFILOTiles":[{"row":[]}]}})",
         "baggedTiles.arrayFILOTiles[0].row: expected an integer, found array"},
        {R"({"arrayLayers":[],"baggedTiles":[]})", "baggedTiles: expected an object, found array"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RTTileMap::FromJsonText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " gave: " << error;
    }
    std::string error;
    // Only arrayLayers is required. Fields left out keep their defaults, so world is 1 and left is
    // -1, and a layer without tiles is accepted.
    auto board =
        RTTileMap::FromJsonText(R"({"arrayLayers":[{"layerIndex":0,"shade":1}],"version":2})", &error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->world, 1);
    EXPECT_EQ(board->left, -1);
}

// A damaged saved game once reached the hint as it stood; a board that could not be in play
// is refused where it is read.
TEST(RTTileMap, ReaderRefusesABoardThatCouldNotBeInPlay) {
    using Json = nlohmann::ordered_json;
    // The undamaged board has to be accepted first; otherwise each refusal below could be due to
    // something other than its damage.
    const Json saved = Json::parse(ReadText(Fixture("saved_board.json")));
    std::string error;
    ASSERT_TRUE(RTTileMap::FromJsonText(saved.dump(), &error)) << error;
    struct Case {
        const char* what;
        std::function<void(Json& board)> damage;
        const char* problem;
    };
    auto firstTile = [](Json& b) -> Json& { return b["arrayLayers"][0]["arrayTiles"][0]; };
    const std::vector<Case> cases = {
        {"a picture past any tile set", [&](Json& b) { firstTile(b)["textureKey"] = 1024; },
         "layer 0 tile at cell 4 has picture 1024, outside a set of 1024"},
        {"an undealt tile", [&](Json& b) { b["baggedTiles"]["arrayTiles"][2]["textureKey"] = -1; },
         "tray tile 5 of layer 2 has picture -1"},
        {"a tile off the grid's right edge",
         [&](Json& b) {
             // Column is changed along with the cell, so row and column still agree with cell 27
             // and the tile is wrong because its right half needs column 28.
             firstTile(b)["cellIndex"] = 27;
             firstTile(b)["column"] = 27;
         },
         "layer 0 tile at cell 27 lies outside the grid"},
        {"a negative cell", [&](Json& b) { firstTile(b)["cellIndex"] = -28; },
         "tile at cell -28 lies outside"},
        {"row and column that are not the cell's", [&](Json& b) { firstTile(b)["row"] = 5; },
         "layer 0 tile at cell 4 gives row 5 and column 4"},
        {"a tile that names another layer", [&](Json& b) { firstTile(b)["layerIndex"] = 1; },
         "layer 0 tile at cell 4 names layer 1"},
        {"layers out of order", [&](Json& b) { b["arrayLayers"][2]["layerIndex"] = 7; },
         "layer 2 has layerIndex 7"},
        {"a tile twice",
         [&](Json& b) {
             auto& layer = b["arrayLayers"][0];
             layer["arrayTiles"].push_back(layer["arrayTiles"][0]);
             // The second copy's four cells are added as well, so the cell list still matches the
             // tiles and cannot be the reason for the overlap problem.
             for (int cell : {4, 5, 32, 33}) layer["arrayIndexes"].push_back(cell);
         },
         "layer 0 has overlapping tiles"},
        {"cells that are not the tiles'",
         [&](Json& b) { b["arrayLayers"][1]["arrayIndexes"] = Json::array({64}); },
         "layer 1: arrayIndexes does not list exactly the cells of its tiles"},
        {"a picture not in threes", [&](Json& b) { firstTile(b)["textureKey"] = 1; },
         "picture 0 has 2 tiles over board and tray, not a multiple of 3"},
        {"a tray of eight",
         [&](Json& b) {
             // The saved tray holds three tiles, so five more make eight, one past its limit of
             // seven.
             for (int k = 0; k < 5; ++k) b["baggedTiles"]["arrayTiles"].push_back(firstTile(b));
         },
         "the tray holds 8 tiles, more than 7"},
        {"three alike in the tray", [&](Json& b) { b["baggedTiles"]["arrayTiles"][2]["textureKey"] = 1; },
         "the tray holds three of picture 1"},
    };
    // Each case damages a fresh copy of the saved board. One change can break several rules, so
    // the expected problem is searched for anywhere after the fixed prefix.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json board = saved;
        c.damage(board);
        EXPECT_FALSE(RTTileMap::FromJsonText(board.dump(), &error));
        EXPECT_EQ(error.rfind("not a playable board: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    // The game checks its own tile set too: this board's two pictures fit a set of two, not one.
    auto board = RTTileMap::FromJsonText(saved.dump(), &error);
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->Validate(2).empty());
    // Pictures count from 0, so a set of one contains only picture 0. The reader by itself applies
    // just the general limit of 1024.
    EXPECT_EQ(board->Validate(1).front(), "layer 0 tile at cell 8 has picture 1, outside a set of 1");
}

TEST(TileDealer, DealsTheLevelsPicturesInThrees) {
    RTTileMap board =
        RTTileMap::CreateFromTileMap(MakeMap({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}},
                                              {{2, 0}, {2, 2}, {2, 4}, {2, 6}, {2, 8}, {2, 10}}},
                                             3));
    // Twelve tiles make four threes. With three pictures, each gets one three and one picture gets
    // the fourth, giving 6, 3 and 3 in an order that depends on the seed.
    ASSERT_EQ(board.totalTile, 12);
    Util::Seed(5);
    ASSERT_TRUE(TileDealer::Deal(board, 10));
    std::map<int, int> counts;
    for (const auto& t : board.FlatTileMap()) ++counts[t->textureKey];
    ASSERT_EQ(counts.size(), 3u) << "three pictures of the set's ten";
    std::vector<int> amounts;
    for (auto [key, n] : counts) {
        EXPECT_GE(key, 0);
        EXPECT_LT(key, 10);
        amounts.push_back(n);
    }
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (std::vector<int>{3, 3, 6})) << "four threes go round three pictures";

    std::string dealt = board.ToJsonText();
    RTTileMap again =
        RTTileMap::CreateFromTileMap(MakeMap({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}},
                                              {{2, 0}, {2, 2}, {2, 4}, {2, 6}, {2, 8}, {2, 10}}},
                                             3));
    // Deal draws from the generator that Util::Seed sets, so the seed must be set again right
    // before the second deal to repeat the first one exactly.
    Util::Seed(5);
    TileDealer::Deal(again, 10);
    EXPECT_EQ(again.ToJsonText(), dealt);
}

TEST(TileDealer, RefusesALevelWithMorePicturesThanTheSet) {
    LogCapture log;
    RTTileMap board = RTTileMap::CreateFromTileMap(MakeMap({{{0, 0}, {0, 2}, {0, 4}}}, 4));
    // Each refused deal must fail before it touches a tile and must log once: four pictures from a
    // set of three, no pictures at all, and a set that is far too large. That gives the three
    // lines counted below.
    EXPECT_FALSE(TileDealer::Deal(board, 3));
    board.totalArt = 0;
    EXPECT_FALSE(TileDealer::Deal(board, 3));
    // A set of half a billion pictures once cost 2 GB before a single tile was dealt.
    board.totalArt = 1;
    EXPECT_FALSE(TileDealer::Deal(board, 500000000));
    for (const auto& t : board.FlatTileMap()) EXPECT_EQ(t->textureKey, -1);
    EXPECT_EQ(log.lines.size(), 3u);

    // A map whose totalTile undercounts its tiles still gets every tile a picture.
    board.totalArt = 1;
    board.totalTile = 1;
    // The deal counts the tiles found in the layers. Trusting totalTile would leave two of the
    // three at -1.
    EXPECT_TRUE(TileDealer::Deal(board, 3));
    for (const auto& t : board.FlatTileMap()) EXPECT_GE(t->textureKey, 0);
}
