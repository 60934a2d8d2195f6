/*
 * Checks how keyboard focus travels over a small fixed board: which tiles can hold it, where each
 * arrow takes it, where it starts and where it goes after a pick. Each test deals its own board,
 * since picking and locking change it. Tiles are compared as "layer/cell" names, which keeps the
 * expectations readable against the drawing below.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/CellLayer.h"
#include "board/RTTileMap.h"
#include "board/TileMap.h"
#include "gameplay/BoardFocus.h"

using engine::FocusDirection;

namespace {

// The game scene fixture's board, free tiles by their centres in cells (x right, y down):
//
//   layer 1:  1 (2,1)                         112 (1,5)   116 (5,5)
//   layer 0:  0, 2 covered by tile 1;   4 (5,1)   6 (7,1)   8 (9,1)   10 (11,1)
RTTileMap Board() {
    TileMap map;
    CellLayer bottom(0);
    // A tile spans two cells each way, so a step of 2 lays six side by side without overlap.
    for (int column = 0; column < 12; column += 2) bottom.arrayTile.push_back(*bottom.NewTile(0, column));
    CellLayer top(1);
    // Cells count along rows of 28: row 4, column 4 is 4 * 28 + 4 = 116. The tile at column 1
    // straddles bottom tiles 0 and 2 and covers both.
    for (auto [row, column] : {std::pair{0, 1}, {4, 0}, {4, 4}})
        top.arrayTile.push_back(*top.NewTile(row, column));
    map.AppendLayer(std::move(bottom));
    map.AppendLayer(std::move(top));
    map.totalTile = 9;
    map.totalArt = 3;
    return RTTileMap::CreateFromTileMap(map);
}

// The layer must exist, as the lookup is dereferenced at once.
RTTilePtr Tile(RTTileMap& board, int layer, int cell) {
    return board.SearchLayerForIndex(layer)->TileAtCell(cell);
}

// A null tile becomes "-", so "no move" can be expected like any other name.
std::string Name(const RTTilePtr& tile) {
    return tile ? std::to_string(tile->layerIndex) + "/" + std::to_string(tile->cellIndex) : "-";
}

}  // namespace

TEST(BoardFocusTest, FreeTilesAreListedTopLayerFirstThenByCell) {
    RTTileMap board = Board();
    std::string names;
    for (const auto& t : BoardFocus::Free(board)) names += Name(t) + " ";
    EXPECT_EQ(names, "1/1 1/112 1/116 0/4 0/6 0/8 0/10 ");
}

TEST(BoardFocusTest, ArrowsMoveToTheNearestFreeTileThatWay) {
    RTTileMap board = Board();
    const struct {
        int layer, cell;
        FocusDirection direction;
        const char* expected;
        const char* why;
    } cases[] = {
        {1, 1, FocusDirection::Right, "0/4",
         "along the row, whatever the layer; 1/116 lies more down than right"},
        {0, 4, FocusDirection::Left, "1/1", "in line beats 1/112 on the 45° edge"},
        {1, 1, FocusDirection::Down, "1/112", "one column off beats three"},
        {1, 112, FocusDirection::Right, "1/116", ""},
        {1, 116, FocusDirection::Up, "0/4", "straight up"},
        {0, 6, FocusDirection::Left, "0/4", "the covered tiles 0/0 and 0/2 are never stops"},
        {0, 10, FocusDirection::Right, "-", "the edge: no move, no wrap"},
        {1, 116, FocusDirection::Down, "-", ""},
    };
    // For example, Left from 0/4 at (5,1): 1/1 is 3 columns off in the same row, while 1/112 is 4
    // across and 4 down.
    for (const auto& c : cases) {
        EXPECT_EQ(Name(BoardFocus::Move(board, Tile(board, c.layer, c.cell), c.direction)), c.expected)
            << c.layer << "/" << c.cell << " " << c.why;
    }
}

TEST(BoardFocusTest, TheFirstArrowTakesTheMiddleAndAPickedTileHandsTheFocusOn) {
    RTTileMap board = Board();
    EXPECT_EQ(Name(BoardFocus::First(board)), "0/4");
    const RTTilePtr picked = Tile(board, 0, 4);
    board.PickTile(picked);
    EXPECT_FALSE(BoardFocus::IsFree(board, picked));
    // The picked tile's centre (5,1) still serves as the starting point: 0/6 is 2 cells away, 1/1
    // is 3 and 1/116 is 4.
    EXPECT_EQ(Name(BoardFocus::NearestTo(board, BoardFocus::Centre(*picked))), "0/6");

    // A covered tile is not free; a board with nothing free gives nothing.
    EXPECT_FALSE(BoardFocus::IsFree(board, Tile(board, 0, 0)));
    // The pointers lead to the board's own tiles, so locking them leaves First nothing to choose.
    for (const auto& t : BoardFocus::Free(board)) t->locked = true;
    EXPECT_EQ(BoardFocus::First(board), nullptr);
}
