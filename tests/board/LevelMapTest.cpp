/*
 * Checks the level model from single cells up to whole map files, on a grid of 28 by 28 cells
 * where a cell index is row * 28 + column and a tile covers a two by two block named by its top
 * left cell. NewTile records a tile's cells in the layer's arrayCellIndex at once, while the
 * caller must still push the tile into arrayTile to keep the two lists in step. AppendLayer
 * derives the map's bounds from those layers and Normalize relies on them. Reading text checks its
 * shape; Validate checks the level rules, and LoadFile refuses a file that fails either.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/CellLayer.h"
#include "board/CellUtil.h"
#include "board/MapDimension.h"
#include "board/TileMap.h"
#include "tests/board/BoardFixtures.h"

using boardtest::Fixture;
using boardtest::ReadText;

// The distance is judged by its size, so -7 and -20 land in the same bands as 7 and 20. The middle
// band begins between 6.24 and 6.25, and the slowest one somewhere above 7 and no later than 8.96.
TEST(MapDimension, MoveTimeThresholdsIgnoreSign) {
    struct Case {
        float distance;
        float seconds;
    } cases[] = {{-7.0f, 0.22f}, {6.25f, 0.22f}, {6.24f, 0.18f},
                 {8.96f, 0.25f}, {0.0f, 0.18f},  {-20.0f, 0.25f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MapDimension::GetTimeMoveTile(c.distance), c.seconds) << c.distance;
    // The two-number form takes the row first, while Vector2I holds the column first. Both spell
    // the same cell here: 3 * 28 + 5 = 89.
    EXPECT_EQ(MapDimension::GetCellIndex(3, 5), 5 + 3 * 28);
    EXPECT_EQ((Vector2I{5, 3}.CellIndex()), 89);
    EXPECT_EQ(MapDimension::GetCellIndex(Vector2I{5, 3}), 89) << "x is the column, y the row";
    EXPECT_EQ((Vector2I{3, 7}.ToString()), "(3, 7)");
    EXPECT_EQ(Vector2I::zero, (Vector2I{0, 0}));
}

// The grid's top left corner is at (-8.96, 8.96) and a cell is 0.64 wide, so the column is
// floor((x + 8.96) / 0.64) and the row is floor((8.96 - y) / 0.64). Points outside keep an index
// just off the grid, which lets a caller tell a miss from a hit on an edge cell.
TEST(CellUtil, WorldPointsMapToCellsWithoutClamping) {
    EXPECT_EQ(CellUtil::WorldPointToCellIndex({-8.96f, 8.96f}), (Vector2I{0, 0}));
    // Just left of the edge the quotient is about -0.016. Truncation would give column 0, so
    // rounding has to go down to reach -1.
    EXPECT_EQ(CellUtil::WorldPointToCellIndex({-8.97f, 8.96f}), (Vector2I{-1, 0}));
    EXPECT_EQ(CellUtil::WorldPointToCellIndex({8.95f, -8.95f}), (Vector2I{27, 27}));
    EXPECT_EQ(CellUtil::WorldPointToCellIndex({0.01f, -0.01f}), (Vector2I{14, 14}));
    EXPECT_EQ(CellUtil::WorldPointToCellIndex({9.0f, 0.0f}).x, 28);
    // A point far off (a stray tap, a degenerate camera) once cast a huge float to an integer.
    EXPECT_EQ(CellUtil::WorldPointToCellIndex({1e30f, 1e30f}), (Vector2I{28, -1}));
    EXPECT_EQ(CellUtil::WorldPointToCellIndex({-1e30f, -1e30f}), (Vector2I{-1, 28}));
    // NaN compares false with everything, so a plain range check can let it through to the integer
    // conversion. It has to come out as a miss, here -1.
    EXPECT_EQ(CellUtil::WorldPointToCellIndex({std::nanf(""), 0.0f}).x, -1);
}

TEST(TileData, GeometryOfATile) {
    TileData t = TileData::CreateTile(3, 5);
    EXPECT_EQ(t.cellIndex, 89);
    EXPECT_FALSE(t.locked);
    // The four cells are the index itself, its right neighbour, and the same pair one row down:
    // 89, 90, 89 + 28 and 90 + 28.
    EXPECT_EQ(t.GetCellIndex(), (std::array<int32_t, 4>{89, 90, 117, 118}));
    EXPECT_TRUE(t.ContainIndex(118));
    EXPECT_FALSE(t.ContainIndex(91));
    EXPECT_EQ(t.GetTilePosition(), (Vector2I{5, 3}));
    Vector2F base = t.GetBasePosition();
    EXPECT_FLOAT_EQ(base.x, 0.64f * 5 - 8.96f);
    EXPECT_FLOAT_EQ(base.y, 8.96f - 0.64f * 3);
    EXPECT_FLOAT_EQ(t.GetRect().width, 1.28f);
    // The base position is the tile's top left corner and the layer's position is its centre, one
    // cell of 0.64 to the right and one down. World y falls as rows grow, hence the minus.
    Vector3F centre = CellLayer::GetTilePosition(t);
    EXPECT_FLOAT_EQ(centre.x, base.x + 0.64f);
    EXPECT_FLOAT_EQ(centre.y, base.y - 0.64f);
    EXPECT_FLOAT_EQ(centre.z, 0.0f);
    // Shift takes columns before rows, the reverse of CreateTile: column 5 - 5 = 0, row 3 + 2 = 5.
    t.Shift(-5, 2);
    EXPECT_EQ(t.GetTilePosition(), (Vector2I{0, 5}));
}

TEST(CellLayer, NewTileStaysInsideTheGridAndNeverOverlaps) {
    CellLayer layer(0);
    // Row and column 26 are the largest a tile can start at, since it also needs row and column
    // 27. Its last cell, 783, is the last of the grid.
    auto corner = layer.NewTile(26, 26);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->GetCellIndex(), (std::array<int32_t, 4>{754, 755, 782, 783}));
    EXPECT_FALSE(layer.NewTile(27, 0));
    // Column 27 must be refused by column and not by index: cell 0 * 28 + 27 + 1 = 28 exists, but
    // it is the start of the next row.
    EXPECT_FALSE(layer.NewTile(0, 27));
    EXPECT_FALSE(layer.NewTile(-1, 3));
    EXPECT_TRUE(layer.arrayTile.empty()) << "NewTile leaves adding the tile to the caller";
    layer.arrayTile.push_back(*corner);

    // A tile at (25, 25) would cover 725, 726, 753 and 754. The first three are free, so the
    // refusal must come before any of them is recorded.
    auto before = layer.arrayCellIndex;
    EXPECT_FALSE(layer.NewTile(25, 25)) << "overlaps cell 754 only";
    EXPECT_EQ(layer.arrayCellIndex, before);

    auto other = layer.NewTile(Vector2I{0, 0});
    ASSERT_TRUE(other);
    layer.arrayTile.push_back(*other);
    // The tile at (0, 0) was made second yet its cells come first, because the list is kept sorted
    // by cell and not by insertion.
    EXPECT_EQ(layer.arrayCellIndex, (std::vector<int32_t>{0, 1, 28, 29, 754, 755, 782, 783}));
    ASSERT_NE(layer.GetTileAtIndex(783), nullptr);
    EXPECT_EQ(layer.GetTileAtIndex(783)->cellIndex, 754);
    EXPECT_EQ(layer.GetTileAtIndex(2), nullptr);

    layer.RemoveTile(27, 27);  // any covered cell finds the tile
    EXPECT_EQ(layer.arrayTile.size(), 1u);
    EXPECT_EQ(layer.arrayCellIndex, (std::vector<int32_t>{0, 1, 28, 29}));
    // Removing at an uncovered cell does nothing.
    layer.RemoveTile(10, 10);
    EXPECT_EQ(layer.arrayTile.size(), 1u);
}

TEST(CellLayer, ShiftIsRefusedWhenATileWouldLeaveTheGrid) {
    CellLayer layer(0);
    for (auto [r, c] : {std::pair{0, 0}, std::pair{2, 4}}) layer.arrayTile.push_back(*layer.NewTile(r, c));
    auto before = layer.arrayCellIndex;
    // One tile at column 0 is enough to refuse the move for the whole layer; no tile moves on its
    // own.
    layer.Shift(-1, 0);
    EXPECT_EQ(layer.arrayCellIndex, before);
    EXPECT_EQ(layer.arrayTile[0].cellIndex, 0);
    // The tile at (2, 4) sets the limit. 23 columns would start it at column 27 with its right
    // half outside, while (21, 24) puts it at row 26, column 25, which still fits.
    EXPECT_FALSE(layer.AllowShift(23, 0));
    EXPECT_TRUE(layer.AllowShift(21, 24));
    layer.Shift(1, 1);
    EXPECT_EQ(layer.arrayTile[0].cellIndex, 29);
    EXPECT_EQ(layer.arrayTile[1].cellIndex, 5 + 3 * 28);
    EXPECT_TRUE(std::is_sorted(layer.arrayCellIndex.begin(), layer.arrayCellIndex.end()));
    EXPECT_EQ(layer.arrayCellIndex.size(), 8u);
}

TEST(TileMap, AppendLayerSetsBoundsAndNormalizeMovesToTheCorner) {
    TileMap map;
    map.Normalize();  // empty: nothing to move
    EXPECT_EQ(map.left, -1);
    EXPECT_EQ(map.width, 0);

    CellLayer empty(0);
    map.AppendLayer(empty);
    EXPECT_EQ(map.width, 0) << "a layer without cells keeps the empty size";
    map.layers.clear();

    CellLayer layer(0);
    layer.arrayTile.push_back(*layer.NewTile(3, 5));
    map.AppendLayer(layer);
    // Bounds are inclusive cells, so width is right - left + 1 = 2. Bottom is the smallest row and
    // top the largest, although rows run downwards in world space.
    EXPECT_EQ(map.left, 5);
    EXPECT_EQ(map.right, 6);
    EXPECT_EQ(map.bottom, 3);
    EXPECT_EQ(map.top, 4);
    EXPECT_EQ(map.width, 2);
    EXPECT_EQ(map.height, 2);

    // Every layer moves by (-left, -bottom), here five columns and three rows, and the cell list
    // and the bounds have to move along with the tiles.
    map.Normalize();
    EXPECT_EQ(map.layers[0].arrayTile[0].cellIndex, 0);
    EXPECT_EQ(map.layers[0].arrayCellIndex, (std::vector<int32_t>{0, 1, 28, 29}));
    EXPECT_EQ(map.right, 1);
    EXPECT_EQ(map.top, 1);
    EXPECT_EQ(map.left, 0);
    EXPECT_EQ(map.bottom, 0);
    EXPECT_EQ(map.width, 2);
}

TEST(TileMap, NormalizeLeavesAMapWithLyingBoundsWhole) {
    TileMap map;
    CellLayer layer(0);
    layer.arrayTile.push_back(*layer.NewTile(3, 5));
    map.AppendLayer(layer);
    map.left = 8;  // claims the tiles start further right than they do
    // The text is taken after the false bound is set, so the comparison also proves that the
    // bounds stay untouched. A shift by -8 would put column 5 at -3; the layer refuses it, and the
    // map must not then move its bounds alone.
    std::string before = map.ToJsonText();
    boardtest::LogCapture log;
    map.Normalize();
    EXPECT_EQ(map.ToJsonText(), before);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(TileMap, JsonRoundTripKeepsKeyOrderAndIsCompact) {
    TileMap map;
    map.totalArt = 2;
    CellLayer layer(0);
    layer.arrayTile.push_back(*layer.NewTile(0, 0));
    map.AppendLayer(layer);
    map.totalTile = 1;
    EXPECT_EQ(
        map.ToJsonText(),
        R"({"layers":[{"arrayCellIndex":[0,1,28,29],"arrayTile":[{"cellIndex":0,"locked":false}],"layerIndex":0}],)"
        R"("width":2,"height":2,"left":0,"top":1,"right":1,"bottom":0,"totalArt":2,"totalTile":1})");
    std::string error;
    auto back = TileMap::FromJsonText(map.ToJsonText(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToJsonText(), map.ToJsonText());
}

TEST(TileMap, ReaderIgnoresUnknownKeysAndKeepsDefaults) {
    std::string error;
    auto map = TileMap::FromJsonText(
        R"({"layers":[{"arrayTile":[{"cellIndex":30,"locked":true,"colour":3}]}],"extra":{}})", &error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->left, -1);
    EXPECT_EQ(map->totalArt, 0);
    ASSERT_EQ(map->layers.size(), 1u);
    EXPECT_EQ(map->layers[0].layerIndex, 0);
    // The reader does not work out missing cells from the tiles. The list stays empty, and it is
    // left to Validate to notice the mismatch.
    EXPECT_TRUE(map->layers[0].arrayCellIndex.empty());
    EXPECT_EQ(map->layers[0].arrayTile[0].cellIndex, 30);
}

TEST(TileMap, BadTextIsRefusedWithTheProblem) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"layers":[)", "malformed JSON at byte"},
        {"[1,2]", "expected a level map object, found array"},
        {R"({"width":2})", "no \"layers\" list"},
        {R"({"layers":{}})", "layers: expected an array, found object"},
        {R"({"layers":[],"totalTile":"9"})", "totalTile: expected an integer, found string"},
        {R"({"layers":[{"arrayTile":[{"cellIndex":1},{"cellIndex":null}]}]})",
         "layers[0].arrayTile[1].cellIndex: expected an integer, found null"},
        {R"({"layers":[{"arrayCellIndex":[0,1.5]}]})",
         "layers[0].arrayCellIndex[1]: expected an integer, found 1.5"},
        {R"({"layers":[{"arrayTile":[{"locked":1}]}]})",
         "layers[0].arrayTile[0].locked: expected true or false"},
        {R"({"layers":[],"left":99999999999})", "left: integer out of range"},
        {R"({"layers":[7]})", "layers[0]: expected an object, found 7"},
    };
    // Problems carry the path to the bad value, with list positions counted from 0. Numbers are
    // refused rather than bent to fit: 1.5 is not cut to 1, and 99999999999 is past the 32-bit
    // limit of 2147483647.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TileMap::FromJsonText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(TileMap, ValidateNamesEveryBrokenInvariant) {
    std::string error;
    auto good = TileMap::FromJsonText(ReadText(Fixture("three_layers.json")), &error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->Validate(), std::vector<std::string>{});

    // This text is well formed, so it parses; its faults are in the level rules. For example, a
    // tile at cell 27 would need column 28, and one at cell 1 covers 1, 2, 29 and 30, so it
    // collides with a tile at 29.
    auto broken = TileMap::FromJsonText(ReadText(Fixture("broken_invariants.json")), &error);
    ASSERT_TRUE(broken) << error;
    auto errors = broken->Validate();
    const char* expected[] = {
        "layer 1 has layerIndex 5, expected 1",
        "layer 0: tile at cell 27 lies outside the grid",
        "layer 1: tile at cell 1 overlaps another tile at cell 29",
        "layer 1: arrayCellIndex does not list",
        "totalTile is 6 but the layers hold 4 tiles",
        "the tile count 4 is not a multiple of 3",
        "totalArt is 0, expected at least 1",
        "left is 3 but the tiles give 0",
    };
    // Each expected text must start some entry, so the order of the problems and the details after
    // the prefix are free to change.
    for (const char* e : expected) {
        bool found =
            std::any_of(errors.begin(), errors.end(), [&](const std::string& s) { return s.find(e) == 0; });
        EXPECT_TRUE(found) << "missing: " << e;
    }
    EXPECT_EQ(TileMap().Validate().front(), "the map has no tiles");
    // The optional argument is the number of pictures in the tile set. The map needs two, so a set
    // of two passes and a set of one does not.
    EXPECT_EQ(good->Validate(2), std::vector<std::string>{});
    EXPECT_EQ(good->Validate(1),
              std::vector<std::string>{"totalArt is 2 but the tile set has only 1 pictures"});
}

TEST(TileMap, LoadFileNamesTheFileAndRefusesUnplayableMaps) {
    std::string error;
    EXPECT_TRUE(TileMap::LoadFile(Fixture("three_layers.json"), &error)) << error;

    EXPECT_FALSE(TileMap::LoadFile(Fixture("malformed.json"), &error));
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the file's path.
    EXPECT_EQ(error.rfind(Fixture("malformed.json") + ": malformed JSON at byte", 0), 0u) << error;

    EXPECT_FALSE(TileMap::LoadFile(Fixture("broken_invariants.json"), &error));
    EXPECT_EQ(error.rfind(Fixture("broken_invariants.json") + ": not a playable map: ", 0), 0u) << error;
    // The refusal quotes part of a long problem list and counts the rest, which keeps the message
    // short.
    EXPECT_NE(error.find("more)"), std::string::npos);

    EXPECT_FALSE(TileMap::LoadFile(Fixture("no_such_file.json"), &error));
    EXPECT_EQ(error, Fixture("no_such_file.json") + ": cannot open file");
}
