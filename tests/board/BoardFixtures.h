/*
 * Gives board tests short ways to build a board and read it back. MakeMap turns lists of cells
 * into a TileMap, and MakeBoard turns that into a board with texture keys set by letter. TileAt,
 * Letters and Ids then give tiles and plain values to compare, while LogCapture holds the board's
 * log lines for its own lifetime.
 */
#pragma once

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardLog.h"
#include "board/RTTileMap.h"
#include "board/TileMap.h"

namespace boardtest {

inline std::string Fixture(const std::string& name) {
    return std::string(TESSERA_FIXTURES) + "/board/" + name;
}

// A file that cannot be opened reads as an empty string, without an error.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Cell {
    int row;
    int column;
};

// A level map from layers of top-left cells, bottom layer first.
inline TileMap MakeMap(std::initializer_list<std::vector<Cell>> layers, int totalArt = 1) {
    TileMap map;
    map.totalArt = totalArt;
    int index = 0;
    for (const auto& cells : layers) {
        CellLayer layer(index++);
        for (Cell c : cells) layer.arrayTile.push_back(*layer.NewTile(c.row, c.column));
        // Counted before the move below, which gives the layer's tiles away.
        map.totalTile += static_cast<int32_t>(layer.arrayTile.size());
        map.AppendLayer(std::move(layer));
    }
    return map;
}

// The same map as a board; keys are given per layer in tile order, letters 'a'.. for 0...
inline RTTileMap MakeBoard(std::initializer_list<std::vector<Cell>> layers,
                           std::initializer_list<std::string> keys) {
    RTTileMap board = RTTileMap::CreateFromTileMap(MakeMap(layers));
    size_t i = 0;
    for (const auto& layerKeys : keys) {
        auto& tiles = board.arrayLayers.at(i++).arrayTiles;
        // The letter 'c' becomes key 2. More letters than tiles throws from at(); with fewer, the
        // remaining tiles keep the keys they had.
        for (size_t t = 0; t < layerKeys.size(); ++t) tiles.at(t)->textureKey = layerKeys[t] - 'a';
    }
    return board;
}

inline RTTilePtr TileAt(const RTTileMap& board, int layerIndex, int row, int column) {
    const RTLayer* layer = board.SearchLayerForIndex(layerIndex);
    // A cell index is column plus 28 per row, so row 2, column 1 is 57. A layer that is not found
    // gives null.
    return layer ? layer->TileAtCell(column + row * 28) : nullptr;
}

// Keys of tiles as letters, e.g. "abbc".
inline std::string Letters(const std::vector<RTTilePtr>& tiles) {
    std::string s;
    for (const auto& t : tiles) s += static_cast<char>('a' + t->textureKey);
    return s;
}

inline std::string Letters(const std::vector<int32_t>& keys) {
    std::string s;
    for (int32_t k : keys) s += static_cast<char>('a' + k);
    return s;
}

// Pairs of layer and cell index in the order given, so comparing them checks the order too.
inline std::vector<std::pair<int, int>> Ids(const std::vector<RTTilePtr>& tiles) {
    std::vector<std::pair<int, int>> ids;
    for (const auto& t : tiles) ids.emplace_back(t->layerIndex, t->cellIndex);
    return ids;
}

// Collects the board's diagnostic lines while alive.
class LogCapture {
  public:
    LogCapture() {
        previous_ = BoardLog::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { BoardLog::SetSink(std::move(previous_)); }
    // The installed sink holds this object's address, and a copy would put the previous sink back
    // a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

  private:
    BoardLog::Sink previous_;
};

}  // namespace boardtest
