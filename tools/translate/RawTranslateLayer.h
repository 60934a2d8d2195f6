#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/CellLayer.h"

// One layer of a raw level: a row-major grid of values, negative for an empty place.
struct RawTranslateLayer {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::vector<int32_t>> arrayIndex;

    // Splits the comma-separated text (empty items dropped) into rows of `width` values.
    // Throws RawTranslateError for an item that is not an integer or a grid size below 1.
    static RawTranslateLayer ParseLayer(int32_t width, int32_t height, const std::string& layerData);

    // The number of values the text holds once empty items are dropped; -1 if an item is not an
    // integer, with the item in *bad.
    static int32_t CountValues(const std::string& layerData, std::string* bad);

    // The layer's tiles, centred within the raw grid with half-tile precision.
    CellLayer CreateLayer() const;

    // Empty columns at the left and right, empty rows at the top and bottom; an empty layer
    // gives the full width and height.
    int32_t GetOffsetLeft() const;
    int32_t GetOffsetRight() const;
    int32_t GetOffsetTop() const;
    int32_t GetOffsetBottom() const;

    // The parser's self-check on a fixed 6 x 4 sample, as developer-log lines.
    static std::vector<std::string> ParseLayerSelfTest();

  private:
    bool IsTile(int32_t row, int32_t column) const;
    bool ColumnEmpty(int32_t column) const;
    bool RowEmpty(int32_t row) const;
};
