#pragma once

#include <cstdint>

#include "board/RTTileMap.h"

// Deals pictures to a fresh board: the level's totalArt pictures are drawn at random from
// the tile set, each goes to the board in threes, and the threes are spread at random.
class TileDealer {
  public:
    // spriteCount is the number of pictures in the active tile set. Returns false, leaving
    // the board undealt, when the level needs more pictures than the set has or none, or the
    // set is larger than any (RTTileMap::MAX_TILE_SET_SIZE).
    static bool Deal(RTTileMap& board, int32_t spriteCount);
};
