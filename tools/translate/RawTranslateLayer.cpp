/*
 * Turns comma-separated values into rows, measures the empty margins around the filled places, and
 * builds a centred layer of tiles from them. Counting and parsing share one item walker, so they
 * accept the same text. The margin and tile code asks a single bounds-checked test whether a place
 * is filled, so a missing place reads as empty. Width, height and rows must be filled in, as
 * ParseLayer does, before margins or tiles are asked for.
 */
#include "tools/translate/RawTranslateLayer.h"

#include <charconv>
#include <sstream>

#include "tools/translate/RawTranslateError.h"

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The whole item must be one int32_t: "+7" gives 7, while "7a", an empty item or an overflowing
// number is refused.
bool ParseInt(const std::string& item, int32_t& out) {
    const char* first = item.data();
    const char* last = item.data() + item.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && first != last;
}

// Calls `use` with every non-empty item; returns false at the first item that is not an
// integer, leaving it in *bad.
template <typename Use>
bool ForEachValue(const std::string& layerData, std::string* bad, Use use) {
    std::stringstream in(layerData);
    std::string item;
    while (std::getline(in, item, ',')) {
        item = Trim(item);
        // An empty item holds no place: "1,,2" is two values, and the 2 moves up to second
        // position.
        if (item.empty()) continue;
        int32_t value = 0;
        if (!ParseInt(item, value)) {
            if (bad) *bad = item;
            // Items before the bad one have already reached `use`, so callers must discard what
            // they gathered: CountValues returns -1 and ParseLayer throws.
            return false;
        }
        use(value);
    }
    return true;
}

}  // namespace

// Empty text counts as 0, which stays distinct from the -1 for a bad item.
int32_t RawTranslateLayer::CountValues(const std::string& layerData, std::string* bad) {
    int32_t count = 0;
    if (!ForEachValue(layerData, bad, [&](int32_t) { ++count; })) return -1;
    return count;
}

RawTranslateLayer RawTranslateLayer::ParseLayer(int32_t width, int32_t height, const std::string& layerData) {
    // Must come before the walk, where a width of 0 would be a division by zero.
    if (width < 1 || height < 1)
        throw RawTranslateError("the raw grid is " + std::to_string(width) + " x " + std::to_string(height) +
                                ", it needs at least one place each way");
    RawTranslateLayer layer;
    layer.width = width;
    layer.height = height;
    int32_t position = 0;
    std::string bad;
    bool ok = ForEachValue(layerData, &bad, [&](int32_t value) {
        // Starts a row at each multiple of width; with width 6, position 6 opens the second row.
        // Position 0 always opens one, so back() has a row to return.
        if (position % width == 0) layer.arrayIndex.emplace_back();
        layer.arrayIndex.back().push_back(value);
        ++position;
    });
    if (!ok) throw RawTranslateError("\"" + bad + "\" is not an integer");
    return layer;
}

bool RawTranslateLayer::IsTile(int32_t row, int32_t column) const {
    if (row < 0 || static_cast<size_t>(row) >= arrayIndex.size()) return false;
    const auto& values = arrayIndex[static_cast<size_t>(row)];
    if (column < 0 || static_cast<size_t>(column) >= values.size()) return false;
    // Zero is a tile too; only negative values are empty.
    return values[static_cast<size_t>(column)] >= 0;
}

bool RawTranslateLayer::ColumnEmpty(int32_t column) const {
    for (int32_t r = 0; r < height; ++r)
        if (IsTile(r, column)) return false;
    return true;
}

bool RawTranslateLayer::RowEmpty(int32_t row) const {
    for (int32_t c = 0; c < width; ++c)
        if (IsTile(row, c)) return false;
    return true;
}

// The n < width bound ends the loop on an empty layer, because columns beyond the grid also read
// as empty.
int32_t RawTranslateLayer::GetOffsetLeft() const {
    int32_t n = 0;
    while (n < width && ColumnEmpty(n)) ++n;
    return n;
}

// Walks inward from the last column, so n = 0 tests column width - 1.
int32_t RawTranslateLayer::GetOffsetRight() const {
    int32_t n = 0;
    while (n < width && ColumnEmpty(width - 1 - n)) ++n;
    return n;
}

int32_t RawTranslateLayer::GetOffsetTop() const {
    int32_t n = 0;
    while (n < height && RowEmpty(n)) ++n;
    return n;
}

int32_t RawTranslateLayer::GetOffsetBottom() const {
    int32_t n = 0;
    while (n < height && RowEmpty(height - 1 - n)) ++n;
    return n;
}

// Centring moves the tiles by half the difference of the margins, counted in places. A place is
// two cells, so the plain difference is already the shift in cells: margins of 1 left and 2 right
// give 1. An empty layer has equal margins on opposite sides and shifts by 0.
CellLayer RawTranslateLayer::CreateLayer() const {
    CellLayer layer;
    for (int32_t r = 0; r < height; ++r) {
        for (int32_t c = 0; c < width; ++c) {
            // A value only decides whether there is a tile; the number itself is not passed on.
            if (!IsTile(r, c)) continue;
            // Places beyond the 28-cell grid get no tile.
            if (auto tile = layer.NewTile(2 * r, 2 * c)) layer.arrayTile.push_back(*tile);
        }
    }
    // One raw place is two cells, so an odd difference of margins leaves the layer half a tile
    // off the one below: that is what makes the piles step.
    layer.Shift(GetOffsetRight() - GetOffsetLeft(), GetOffsetBottom() - GetOffsetTop());
    return layer;
}

// Returns four row lines and two offset lines, with all four offsets 1 for this sample. Nothing is
// compared here, so a wrong result shows only in the text.
std::vector<std::string> RawTranslateLayer::ParseLayerSelfTest() {
    RawTranslateLayer layer =
        ParseLayer(6, 4, "-1,-1,-1,-1,-1,-1,-1,2,-1,3,3,-1,-1,2,2,-1,3,-1,-1,-1,-1,-1,-1,-1,");
    std::vector<std::string> lines;
    for (const auto& row : layer.arrayIndex) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) line += (i ? ", " : "") + std::to_string(row[i]);
        lines.push_back(line);
    }
    lines.push_back("OFFSET LEFT: " + std::to_string(layer.GetOffsetLeft()) +
                    ", OFFSET RIGHT: " + std::to_string(layer.GetOffsetRight()));
    lines.push_back("OFFSET TOP: " + std::to_string(layer.GetOffsetTop()) +
                    ", OFFSET BOTTOM: " + std::to_string(layer.GetOffsetBottom()));
    return lines;
}
