#pragma once

#include <cstdint>
#include <vector>

class RTTileDataSource;

// Tile views of one picture, gathered by the board controller's searches.
struct RepeatTileInfo {
    int32_t textureKey = -1;
    std::vector<RTTileDataSource*> arrayTiles;
    int32_t count = 0;
};
