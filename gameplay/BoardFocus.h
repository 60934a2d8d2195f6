#pragma once

#include <optional>
#include <vector>

#include "board/RTTileData.h"
#include "board/RTTileMap.h"
#include "engine/FocusMove.h"
#include "engine/Math.h"

// Which free tile the keyboard's focus moves to. Tiles are placed by the centre of their 2 × 2
// block of cells (column + 1, row + 1; y grows downwards, as rows do), whatever their layer.
//
//  - An arrow goes to the nearest free tile ahead in that direction (NearestInDirection: the
//    smallest distance along plus twice the distance across, so the focus keeps to its row or
//    column and only steps sideways when nothing lies in line); nothing ahead, no move.
//  - Equal candidates: the higher layer first, then the lower cell index (the order of Free).
//  - With nothing focused the first arrow takes the free tile nearest the middle of the free
//    tiles; a focused tile that leaves the board (picked, cleared) hands the focus to the free
//    tile nearest to where it was.
namespace BoardFocus {

// The board's free tiles, top layer first, then by cell index.
std::vector<RTTilePtr> Free(const RTTileMap& board);
// The centre of the tile's cells, in cells.
engine::Vector2 Centre(const RTTileData& tile);
// Where an arrow takes the focus from `from` (a free tile of the board): null when it stays.
RTTilePtr Move(const RTTileMap& board, const RTTilePtr& from, engine::FocusDirection direction);
// The free tile nearest the point (ties: the order of Free), or null on a board with none free.
RTTilePtr NearestTo(const RTTileMap& board, engine::Vector2 point);
// The tile the first arrow focuses: nearest the middle of the free tiles.
RTTilePtr First(const RTTileMap& board);
// Whether the tile still lies free on the board.
bool IsFree(const RTTileMap& board, const RTTilePtr& tile);

}  // namespace BoardFocus
