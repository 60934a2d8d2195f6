#pragma once

#include <cstdint>
#include <vector>

#include "board/RTTileData.h"

// Board tiles of one picture, gathered by the hint and shuffle searches.
struct RepeatTile {
    int32_t textureKey = -1;
    std::vector<RTTilePtr> arrayTiles;
    int32_t amount = 0;
    bool containBaggedTile = false;
    // Tie-break of the shuffle's group ordering.
    int32_t totalInBagged = 0;
};
