/*
 * Builds, checks and loads stored levels. AppendLayer widens the bounds cell by cell, and Validate
 * runs the same code on a scratch map to learn what the stored bounds ought to be. LoadFile passes
 * its text to LoadPlayable, which parses it and then demands an empty error list from Validate;
 * FromJson and FromJsonText stop after parsing.
 */
#include "board/TileMap.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "board/BoardLog.h"
#include "board/CellUtil.h"

void TileMap::AppendLayer(CellLayer layer) {
    for (int32_t cell : layer.arrayCellIndex) {
        int32_t column = CellUtil::ColumnOf(cell);
        int32_t row = CellUtil::RowOf(cell);
        // A negative bound means that nothing is covered yet, so the first cell sets all four.
        // Taking the minimum with the initial -1 would hold left and bottom at -1 for good.
        if (left < 0 || right < 0 || top < 0 || bottom < 0) {
            left = right = column;
            top = bottom = row;
        } else {
            left = std::min(left, column);
            right = std::max(right, column);
            bottom = std::min(bottom, row);
            top = std::max(top, row);
        }
    }
    // A map that still covers nothing keeps its empty size rather than a size of one.
    if (left >= 0 && right >= 0 && top >= 0 && bottom >= 0) {
        // Both ends count: columns 2 to 5 give a width of 4.
        width = right - left + 1;
        height = top - bottom + 1;
    }
    layers.push_back(std::move(layer));
}

void TileMap::Normalize() {
    // An empty map has -1 in both and returns here too. With left 0 and bottom 3 the work goes on
    // and moves rows only.
    if (left <= 0 && bottom <= 0) return;
    // Bounds that do not match the tiles would push some layer off the grid; shifting the
    // others alone would tear the level apart, so such a map is left as it is.
    for (const auto& layer : layers) {
        if (!layer.AllowShift(-left, -bottom)) {
            BoardLog::Write("Oops... NORMALIZE REFUSED: A LAYER WOULD LEAVE THE GRID");
            return;
        }
    }
    for (auto& layer : layers) layer.Shift(-left, -bottom);
    // The far bounds must move before left and bottom are zeroed. Width and height stay valid
    // because both ends move alike: columns 2 to 5 become 0 to 3.
    right -= left;
    top -= bottom;
    left = 0;
    bottom = 0;
}

std::vector<std::string> TileMap::Validate(int32_t pictureCount) const {
    std::vector<std::string> errors;
    // A tile also covers the next row and column, so its top-left cell can go no further than this
    // in either direction.
    constexpr int32_t last = MapDimension::GridSize - 2;

    int32_t tiles = 0;
    // Fed below with cells worked out from the tiles, not with the stored lists, so a wrong
    // arrayCellIndex cannot distort the expected bounds.
    TileMap bounds;
    for (size_t i = 0; i < layers.size(); ++i) {
        const CellLayer& layer = layers[i];
        std::string name = "layer " + std::to_string(i);
        tiles += static_cast<int32_t>(layer.arrayTile.size());
        if (layer.layerIndex != static_cast<int32_t>(i))
            errors.push_back(name + " has layerIndex " + std::to_string(layer.layerIndex) + ", expected " +
                             std::to_string(i));

        std::vector<int32_t> cells;
        std::set<int32_t> seen;
        for (const auto& tile : layer.arrayTile) {
            Vector2I p = tile.GetTilePosition();
            if (tile.cellIndex < 0 || p.x > last || p.y > last) {
                errors.push_back(name + ": tile at cell " + std::to_string(tile.cellIndex) +
                                 " lies outside the grid");
                // A tile off the grid adds no cells to the list or the bounds, though it still
                // counts in the tile total.
                continue;
            }
            for (int32_t cell : tile.GetCellIndex()) {
                if (!seen.insert(cell).second) {
                    errors.push_back(name + ": tile at cell " + std::to_string(tile.cellIndex) +
                                     " overlaps another tile at cell " + std::to_string(cell));
                    // A tile reports at most one overlap. Tiles of different layers may share
                    // cells, as seen starts empty for each layer.
                    break;
                }
            }
            auto covered = tile.GetCellIndex();
            cells.insert(cells.end(), covered.begin(), covered.end());
        }
        // Overlapping tiles leave duplicates; once sorted and unique, the list can be compared
        // with the stored one for content and order at once.
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        if (cells != layer.arrayCellIndex)
            errors.push_back(
                name + ": arrayCellIndex does not list exactly the cells of its tiles in ascending order");
        CellLayer covered;
        covered.arrayCellIndex = std::move(cells);
        bounds.AppendLayer(std::move(covered));
    }

    if (tiles == 0) errors.push_back("the map has no tiles");
    if (totalTile != tiles)
        errors.push_back("totalTile is " + std::to_string(totalTile) + " but the layers hold " +
                         std::to_string(tiles) + " tiles");
    // TileDealer hands out pictures in threes: for 10 tiles it would make 12 keys and drop two,
    // leaving pictures that cannot be completed.
    if (tiles % 3 != 0)
        errors.push_back("the tile count " + std::to_string(tiles) + " is not a multiple of 3");
    if (totalArt < 1) errors.push_back("totalArt is " + std::to_string(totalArt) + ", expected at least 1");
    if (pictureCount > 0 && totalArt > pictureCount)
        errors.push_back("totalArt is " + std::to_string(totalArt) + " but the tile set has only " +
                         std::to_string(pictureCount) + " pictures");

    // Without a tile on the grid the scratch map keeps its defaults, so -1 is expected for the
    // four bounds and 0 for both sizes.
    auto checkBound = [&](const char* key, int32_t stored, int32_t expected) {
        if (stored != expected)
            errors.push_back(std::string(key) + " is " + std::to_string(stored) + " but the tiles give " +
                             std::to_string(expected));
    };
    checkBound("left", left, bounds.left);
    checkBound("top", top, bounds.top);
    checkBound("right", right, bounds.right);
    checkBound("bottom", bottom, bounds.bottom);
    checkBound("width", width, bounds.width);
    checkBound("height", height, bounds.height);
    return errors;
}

JsonRecord::Json TileMap::ToJson() const { return JsonRecord::ToJson(*this); }

std::string TileMap::ToJsonText() const { return JsonRecord::ToJsonText(*this); }

namespace {
constexpr JsonRecord::Document LEVEL_MAP{"a level map object", "layers"};
}

std::optional<TileMap> TileMap::FromJson(const JsonRecord::Json& j, std::string* error) {
    return JsonRecord::FromJson<TileMap>(j, error, LEVEL_MAP);
}

std::optional<TileMap> TileMap::FromJsonText(std::string_view text, std::string* error) {
    return JsonRecord::FromJsonText<TileMap>(text, error, LEVEL_MAP);
}

std::optional<TileMap> TileMap::LoadPlayable(std::string_view text, std::string_view name,
                                             std::string* error) {
    // Takes the message of whichever stage fails, so the name is put in front in one place and
    // error may be null.
    std::string problem;
    auto map = FromJsonText(text, &problem);
    if (map) {
        // No picture count is passed, so a totalArt too large for the tile set is not reported
        // here; TileDealer::Deal refuses it later.
        auto errors = map->Validate();
        if (errors.empty()) return map;
        problem = "not a playable map: " + errors.front();
        if (errors.size() > 1) problem += " (and " + std::to_string(errors.size() - 1) + " more)";
    }
    if (error) *error = std::string(name) + ": " + problem;
    return std::nullopt;
}

std::optional<TileMap> TileMap::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadPlayable(text.str(), path, error);
}
