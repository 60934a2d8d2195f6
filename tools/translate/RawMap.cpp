/*
 * Builds a level's map layer by layer from the designers' texts: a text is counted, parsed and
 * turned into a cell layer, and the finished map is normalised once at the end.
 */
#include "tools/translate/RawMap.h"

#include "tools/translate/RawTranslateError.h"
#include "tools/translate/RawTranslateLayer.h"

TileMap RawMap::GenerateTileMap() const {
    TileMap map;
    map.totalArt = numberOfType;
    // Widened first, since a product such as 100000 x 100000 does not fit 32 bits.
    const int64_t expected = static_cast<int64_t>(width) * height;
    for (size_t k = 0; k < layerData.size(); ++k) {
        std::string where = "level " + std::to_string(level) + ", layer " + std::to_string(k) + ": ";
        std::string bad;
        int32_t count = RawTranslateLayer::CountValues(layerData[k], &bad);
        if (count < 0) throw RawTranslateError(where + "\"" + bad + "\" is not an integer");
        // Too many values is as much a slip of the pen as too few: both would silently
        // change the figure.
        if (width >= 1 && height >= 1 && count != expected)
            throw RawTranslateError(where + std::to_string(count) + " values, expected " +
                                    std::to_string(width) + " x " + std::to_string(height) + " = " +
                                    std::to_string(expected));
        RawTranslateLayer raw;
        try {
            // A width or height below 1 skips the count test above and is left to ParseLayer; an
            // error from there gets the level and layer put in front.
            raw = RawTranslateLayer::ParseLayer(width, height, layerData[k]);
        } catch (const RawTranslateError& e) {
            throw RawTranslateError(where + e.what());
        }
        CellLayer layer = raw.CreateLayer();
        layer.layerIndex = static_cast<int32_t>(k);
        map.totalTile += static_cast<int32_t>(layer.arrayTile.size());
        map.AppendLayer(std::move(layer));
    }
    map.Normalize();
    return map;
}
