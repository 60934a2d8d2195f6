/*
 * Exercises the map editing model and the winnability estimate directly, without a scene. Edits go
 * through Spawn, Erase, CleanLayer and LoadTileMap, and the tests check the tiles, the undo
 * history, the change callback and the live check that result. A tile covers two by two cells and
 * is stored under its top-left cell on a grid of 28 columns, which is where the expected indexes
 * come from. The last test feeds maps built by the model into the estimate and steps it to the
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/TileMap.h"
#include "tools/designer/model/MapEditorModel.h"
#include "tools/designer/model/WinnabilityEstimate.h"

namespace {

// Takes the row first, as the tests read, but the vector holds the column as its first member.
// Writing a Vector2I by hand in these tests risks swapping the two.
Vector2I Cell(int row, int column) { return Vector2I{column, row}; }

// Lists the stored cell of each tile in the layer's own order, so comparing with a list also
// checks that order.
std::vector<int32_t> Cells(const MapEditorModel& m, int layer) {
    std::vector<int32_t> cells;
    for (const auto& tile : m.Layer(layer).arrayTile) cells.push_back(tile.cellIndex);
    return cells;
}

}  // namespace

TEST(MapEditorModel, PlacementFollowsTheGridRules) {
    struct Case {
        const char* what;
        Vector2I cell;
        bool placed;
    };
    // Each case is tried next to a tile at (4, 5), which covers rows 4 to 5 and columns 5 to 6. A
    // tile at (5, 6) would share cell (5, 6) with it, while one at (5, 7) starts just past its
    // right edge.
    const Case cases[] = {
        {"last whole tile", Cell(26, 26), true},
        {"row 27", Cell(27, 0), false},
        {"column 27", Cell(0, 27), false},
        {"beside the grid", Cell(-1, 3), false},
        {"overlap by one cell", Cell(5, 6), false},
        {"the covered cell itself", Cell(5, 5), false},
        {"touching, not overlapping", Cell(5, 7), true},
    };
    for (const Case& c : cases) {
        // A fresh model for each case keeps an accepted tile from blocking a later one.
        MapEditorModel m;
        ASSERT_TRUE(m.Spawn(0, Cell(4, 5)));
        EXPECT_EQ(m.Spawn(0, c.cell), c.placed) << c.what;
        EXPECT_EQ(m.TotalTiles(), c.placed ? 2 : 1) << c.what;
    }
    MapEditorModel m;
    ASSERT_TRUE(m.Spawn(0, Cell(26, 26)));
    // Row 26 starts at 26 * 28 = 728, so the tile covers 754 and 755, and one row further down 782
    // and 783. The last of these is also the last cell of the grid.
    EXPECT_EQ(m.Layer(0).arrayCellIndex, (std::vector<int32_t>{754, 755, 782, 783}));
    // Other layers sit over the same cells freely.
    EXPECT_TRUE(m.Spawn(1, Cell(26, 26)));
    EXPECT_TRUE(m.Spawn(2, Cell(25, 25)));
    // Layers are numbered from 0, so the layer count itself is the first index out of range.
    EXPECT_FALSE(m.Spawn(MapEditorModel::DEFAULT_LAYER_COUNT, Cell(0, 0)));
}

TEST(MapEditorModel, EraseAtAnyCoveredCellAndUndoPutsTheSameTileBack) {
    MapEditorModel m;
    std::vector<MapEditorModel::Change> seen;
    // Undo reports through the same callback as direct edits, and a refused edit reports nothing.
    // That is why three changes are expected although Erase is called twice.
    m.onChange = [&](const MapEditorModel::Change& c) { seen.push_back(c); };
    ASSERT_TRUE(m.Spawn(3, Cell(10, 10)));
    EXPECT_FALSE(m.Erase(3, Cell(12, 12)));
    ASSERT_TRUE(m.Erase(3, Cell(11, 11)));  // the bottom-right cell
    EXPECT_EQ(m.TotalTiles(), 0);
    EXPECT_TRUE(m.Layer(3).arrayCellIndex.empty());
    ASSERT_TRUE(m.Undo());
    EXPECT_EQ(Cells(m, 3), (std::vector<int32_t>{290}));
    ASSERT_EQ(seen.size(), 3u);
    // The change names the tile's stored cell, 10 * 28 + 10 = 290, and not the erased position, 11
    // * 28 + 11 = 319.
    EXPECT_EQ(seen[1].cellIndex, 290);
    EXPECT_FALSE(seen[1].added);
    EXPECT_TRUE(seen[2].added);
}

TEST(MapEditorModel, AStrokeUndoesAndRedoesAsOneStep) {
    MapEditorModel m;
    m.Spawn(0, Cell(0, 0));
    m.BeginStep();
    // Columns 2, 4, 6, 8 and 10 add five tiles to the one already there. The whole stroke is one
    // entry in the history, so the depth becomes 2 and a single undo goes from 6 tiles back to 1.
    for (int c = 2; c <= 10; c += 2) m.Spawn(0, Cell(0, c));
    m.Spawn(0, Cell(0, 3));  // refused inside the stroke: not recorded
    m.EndStep();
    EXPECT_EQ(m.UndoDepth(), 2u);
    ASSERT_TRUE(m.Undo());
    EXPECT_EQ(m.TotalTiles(), 1);
    ASSERT_TRUE(m.Redo());
    EXPECT_EQ(m.TotalTiles(), 6);
    // A fresh edit after an undo drops the redo branch.
    m.Undo();
    // The undo leaves one step and this edit adds another, which is the depth of 2 checked at the
    // end.
    m.Spawn(1, Cell(5, 5));
    EXPECT_FALSE(m.CanRedo());
    // A stroke that changes nothing leaves no step.
    m.BeginStep();
    m.Erase(2, Cell(0, 0));
    m.EndStep();
    EXPECT_EQ(m.UndoDepth(), 2u);
}

TEST(MapEditorModel, HistoryKeepsWellOverAHundredStepsAndDropsTheOldest) {
    MapEditorModel m;
    const int edits = static_cast<int>(MapEditorModel::HISTORY_LIMIT) + 20;
    // A layer holds 13 by 13 = 169 tiles side by side, so the index is split into layer, row and
    // column without collisions. For i = 170 that is layer 1, row 0, column 2.
    for (int i = 0; i < edits; ++i) ASSERT_TRUE(m.Spawn(i / 169, Cell((i % 169) / 13 * 2, (i % 13) * 2)));
    EXPECT_EQ(m.UndoDepth(), MapEditorModel::HISTORY_LIMIT);
    int undone = 0;
    while (m.Undo()) ++undone;
    EXPECT_EQ(undone, static_cast<int>(MapEditorModel::HISTORY_LIMIT));
    // The first 20 edits have fallen out of the history, so undoing everything that is left still
    // keeps their tiles.
    EXPECT_EQ(m.TotalTiles(), 20);
    int redone = 0;
    while (m.Redo()) ++redone;
    EXPECT_EQ(redone, undone);
    EXPECT_EQ(m.TotalTiles(), edits);
}

TEST(MapEditorModel, CleanLayerIsOneStepAndAnEmptyLayerChangesNothing) {
    MapEditorModel m;
    m.Spawn(1, Cell(2, 2));
    m.Spawn(1, Cell(2, 4));
    m.Spawn(0, Cell(2, 2));
    // The return value is the number of tiles removed. Cleaning an empty layer returns 0 and adds
    // no step, so the depth stays at the three spawns.
    EXPECT_EQ(m.CleanLayer(2), 0);
    EXPECT_EQ(m.UndoDepth(), 3u);
    EXPECT_EQ(m.CleanLayer(1), 2);
    EXPECT_EQ(m.TotalTiles(), 1);
    m.Undo();
    EXPECT_EQ(m.TotalTiles(), 3);
}

TEST(MapEditorModel, SavedFormKeepsEditingIndexesAndRoundTrips) {
    MapEditorModel m;
    m.totalMonster = 7;
    for (int c : {4, 6, 8}) m.Spawn(0, Cell(3, c));
    for (int c : {5, 7, 9}) m.Spawn(1, Cell(4, c));
    // The bounds take in covered cells, not just stored ones. The tile at column 9 reaches column
    // 10 and the tiles on row 4 reach row 5. Here bottom is the smallest row and top the largest.
    TileMap map = m.BuildTileMap();
    EXPECT_TRUE(map.Validate().empty());
    ASSERT_EQ(map.layers.size(), 2u);
    EXPECT_EQ(map.totalTile, 6);
    EXPECT_EQ(map.totalArt, 7);
    EXPECT_EQ(map.left, 4);
    EXPECT_EQ(map.right, 10);
    EXPECT_EQ(map.bottom, 3);
    EXPECT_EQ(map.top, 5);

    std::string error;
    auto reread = TileMap::FromJsonText(map.ToJsonText(), &error);
    ASSERT_TRUE(reread) << error;
    MapEditorModel other;
    other.Spawn(5, Cell(0, 0));  // replaced by the load
    std::vector<std::string> skipped;
    other.LoadTileMap(*reread, &skipped);
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(other.TotalTiles(), 6);
    EXPECT_EQ(other.totalMonster, 7);
    // Compares the full text, so the reloaded model has to give back the same layers, order and
    // bounds, and not only the same counts.
    EXPECT_EQ(other.BuildTileMap().ToJsonText(), map.ToJsonText());
    // The load is one step: undo gives back the drawing it replaced.
    ASSERT_TRUE(other.Undo());
    EXPECT_EQ(other.TotalTiles(), 1);
    EXPECT_EQ(Cells(other, 5), (std::vector<int32_t>{0}));
}

TEST(MapEditorModel, LoadSkipsWhatTheGridRefusesAndSaysWhy) {
    std::string error;
    // An overlapping pair, a tile off the grid, a layer the editor does not have.
    auto map = TileMap::FromJsonText(
        R"({"layers":[{"arrayCellIndex":[],"arrayTile":[{"cellIndex":0},{"cellIndex":1},{"cellIndex":27},)"
        R"({"cellIndex":-4}],"layerIndex":0},{"arrayTile":[{"cellIndex":0}],"layerIndex":40}],"totalArt":3})",
        &error);
    ASSERT_TRUE(map) << error;
    MapEditorModel m;
    std::vector<std::string> skipped;
    // Index 0 is placed. Index 1 overlaps it, 27 would need a column past the edge, -4 is off the
    // grid, and layer 40 does not exist. That is one tile kept and four reasons, with the missing
    // layer last.
    m.LoadTileMap(*map, &skipped);
    EXPECT_EQ(m.TotalTiles(), 1);
    ASSERT_EQ(skipped.size(), 4u);
    EXPECT_NE(skipped.back().find("layer 40"), std::string::npos);
}

TEST(MapEditorModel, LiveCheckFollowsTheLabRulesAndMarksTilesAboveAGap) {
    MapEditorModel m;
    EXPECT_FALSE(m.Check().Ok());  // no tiles
    m.Spawn(0, Cell(0, 0));
    m.Spawn(0, Cell(0, 2));
    auto two = m.Check();
    ASSERT_FALSE(two.Ok());
    EXPECT_NE(two.problems.front().find("multiple of 3"), std::string::npos);
    EXPECT_TRUE(two.marks.empty());
    // The third tile makes the count valid, which leaves the gap at index 1 as the only problem.
    // The mark falls on the tile above the gap, and the two on the bottom layer stay unmarked.
    m.Spawn(2, Cell(0, 0));
    auto gap = m.Check();
    ASSERT_EQ(gap.problems.size(), 1u);
    EXPECT_NE(gap.problems.front().find("layer 2 is empty"), std::string::npos);
    ASSERT_EQ(gap.marks.size(), 1u);
    EXPECT_EQ(gap.marks[0].layer, 2);
    // Three tiles on the middle layer close the gap and bring the total to six, so both rules hold
    // at once.
    m.Spawn(1, Cell(0, 0));
    m.Spawn(1, Cell(0, 2));
    m.Spawn(1, Cell(0, 4));
    EXPECT_TRUE(m.Check().Ok());
    EXPECT_TRUE(m.BuildTileMap().Validate().empty());
    m.totalMonster = 0;
    EXPECT_FALSE(m.Check().Ok());
    // More pictures than the smallest tile set holds: some theme could not deal the level.
    m.totalMonster = 21;
    EXPECT_TRUE(m.Check().Ok());
    // The same 21 pictures passed one line earlier. Only the lowered limit makes the check fail.
    m.pictureLimit = 20;
    ASSERT_FALSE(m.Check().Ok());
    EXPECT_NE(m.Check().problems.front().find("only 20 pictures"), std::string::npos);
}

TEST(WinnabilityEstimate, SolvesTwentyDealsOneAStepAndOnlyForPlayableMaps) {
    MapEditorModel m;
    m.totalMonster = 2;
    for (int c : {0, 2, 4}) m.Spawn(0, Cell(0, c));
    for (int c : {1, 3, 5}) m.Spawn(1, Cell(1, c));
    WinnabilityEstimate estimate;
    estimate.Start(m.BuildTileMap(), 20);
    int steps = 0;
    while (estimate.Step()) ++steps;
    EXPECT_EQ(steps, WinnabilityEstimate::SEEDS);
    EXPECT_TRUE(estimate.Finished());
    // Six tiles never fill a seven-slot tray: every deal is won, by every player.
    EXPECT_EQ(estimate.Result().won, WinnabilityEstimate::SEEDS);
    EXPECT_EQ(estimate.Result().greedyWon, WinnabilityEstimate::SEEDS);
    EXPECT_EQ(estimate.Result().randomWon, WinnabilityEstimate::SEEDS);

    // A seventh tile breaks the multiple of three. Start then leaves the estimate idle, and Step
    // has nothing to do.
    m.Spawn(2, Cell(9, 9));
    estimate.Start(m.BuildTileMap(), 20);
    EXPECT_FALSE(estimate.Running());
    EXPECT_FALSE(estimate.Step());
}
