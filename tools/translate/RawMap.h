#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/TileMap.h"
#include "core/Json.h"

// One level as the designers draw it: a raw grid size, a picture count and one text per layer.
struct RawMap {
    int32_t level = 0;
    // Raw grid size in tiles; at most 14 fit the 28-cell grid.
    int32_t width = 0;
    int32_t height = 0;
    int32_t numberOfType = 0;
    // Bottom layer first.
    std::vector<std::string> layerData;

    // The level map, normalised. Throws RawTranslateError naming the level and layer when a
    // layer text is short of width x height values or not made of integers.
    TileMap GenerateTileMap() const;
};

TESSERA_JSON_RECORD(RawMap, level, width, height, numberOfType, layerData)
