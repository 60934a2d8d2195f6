#include "board/RTTileMap.h"

#include <algorithm>
#include <bitset>

#include "board/BoardLog.h"
#include "board/MapDimension.h"

namespace {
// The layer's own record for a tile: the same object, or the tile with that top-left cell.
RTTilePtr RecordInLayer(const RTLayer& layer, const RTTilePtr& tile) {
    auto it = std::find(layer.arrayTiles.begin(), layer.arrayTiles.end(), tile);
    if (it != layer.arrayTiles.end()) return *it;
    return layer.TileAtCell(tile->cellIndex);
}

void TakeFromLayer(RTLayer& layer, const RTTilePtr& record) {
    for (int32_t cell : record->GetCellIndex()) {
        auto it = std::find(layer.arrayIndexes.begin(), layer.arrayIndexes.end(), cell);
        if (it != layer.arrayIndexes.end()) layer.arrayIndexes.erase(it);
    }
    layer.arrayTiles.erase(std::find(layer.arrayTiles.begin(), layer.arrayTiles.end(), record));
}
}  // namespace

RTTileMap RTTileMap::CreateFromTileMap(const TileMap& map) {
    RTTileMap board;
    board.width = map.width;
    board.height = map.height;
    board.left = map.left;
    board.top = map.top;
    board.right = map.right;
    board.bottom = map.bottom;
    board.totalTile = map.totalTile;
    board.remainTile = map.totalTile;
    board.totalArt = map.totalArt;
    board.arrayLayers.reserve(map.layers.size());
    for (const auto& layer : map.layers) board.arrayLayers.push_back(RTLayer::CreateLayer(layer));
    // Only the layer directly above decides: a tile hidden two layers up but not by the
    // next one is free.
    // The cells of the layer above go into a grid first so that deep boards build quickly.
    constexpr int32_t cellCount = MapDimension::GridSize * MapDimension::GridSize;
    for (size_t i = 0; i + 1 < board.arrayLayers.size(); ++i) {
        const RTLayer& above = board.arrayLayers[i + 1];
        std::bitset<cellCount> covered;
        bool onGrid = true;
        for (int32_t cell : above.arrayIndexes) {
            if (cell < 0 || cell >= cellCount)
                onGrid = false;
            else
                covered.set(static_cast<size_t>(cell));
        }
        for (const auto& tile : board.arrayLayers[i].arrayTiles) {
            auto cells = tile->GetCellIndex();
            bool inside =
                std::all_of(cells.begin(), cells.end(), [](int32_t c) { return c >= 0 && c < cellCount; });
            if (onGrid && inside) {
                tile->locked = std::any_of(cells.begin(), cells.end(),
                                           [&](int32_t c) { return covered.test(static_cast<size_t>(c)); });
            } else {
                tile->locked = above.ContainTile(*tile);
            }
        }
    }
    return board;
}

std::vector<RTTilePtr> RTTileMap::FlatTileMap() const {
    std::vector<RTTilePtr> tiles;
    for (const auto& layer : arrayLayers)
        tiles.insert(tiles.end(), layer.arrayTiles.begin(), layer.arrayTiles.end());
    return tiles;
}

RTTileMap RTTileMap::Clone() const {
    RTTileMap out;
    out.width = width;
    out.height = height;
    out.left = left;
    out.top = top;
    out.right = right;
    out.bottom = bottom;
    out.world = world;
    out.level = level;
    out.totalTile = totalTile;
    out.remainTile = remainTile;
    out.totalArt = totalArt;
    out.arrayArts = arrayArts;
    out.arrayLayers.reserve(arrayLayers.size());
    for (const auto& layer : arrayLayers) out.arrayLayers.push_back(layer.Clone());
    out.baggedTiles = baggedTiles.Clone();
    return out;
}

RectF RTTileMap::GetRect() const {
    constexpr float cell = MapDimension::CellSize;
    return RectF{cell * static_cast<float>(left) - MapDimension::HalfSize,
                 MapDimension::HalfSize - cell * static_cast<float>(top + 1),
                 cell * static_cast<float>(right - left + 1), cell * static_cast<float>(top - bottom + 1)};
}

Vector2F RTTileMap::GetBaseLocation() const {
    RectF r = GetRect();
    return Vector2F{r.x, r.y};
}

std::vector<RTTilePtr> RTTileMap::GetUnlockTiles() const {
    std::vector<RTTilePtr> tiles;
    for (auto layer = arrayLayers.rbegin(); layer != arrayLayers.rend(); ++layer) {
        for (const auto& tile : layer->arrayTiles) {
            if (!tile->locked) tiles.push_back(tile);
        }
    }
    return tiles;
}

RTLayer* RTTileMap::SearchLayerForIndex(int32_t layerIndex) {
    return const_cast<RTLayer*>(static_cast<const RTTileMap*>(this)->SearchLayerForIndex(layerIndex));
}

const RTLayer* RTTileMap::SearchLayerForIndex(int32_t layerIndex) const {
    for (auto layer = arrayLayers.rbegin(); layer != arrayLayers.rend(); ++layer) {
        if (layer->layerIndex == layerIndex) return &*layer;
    }
    return nullptr;
}

RTTilePtr RTTileMap::SearchTileInList(const std::vector<RTTilePtr>& list, int32_t textureKey) {
    for (const auto& tile : list) {
        if (tile->textureKey == textureKey) return tile;
    }
    return nullptr;
}

bool RTTileMap::MoveTileToBagged(const RTTilePtr& tile) {
    RTLayer* layer = SearchLayerForIndex(tile->layerIndex);
    if (layer == nullptr) return false;
    return MoveTileToBagged(*layer, tile);
}

bool RTTileMap::MoveTileToBagged(RTLayer& layer, const RTTilePtr& tile) {
    RTTilePtr record = RecordInLayer(layer, tile);
    // Moving a tile that already left would put it in the tray twice.
    if (!record) {
        BoardLog::Write("Oops... MOVE TO BAGGED - TILE " + std::to_string(tile->cellIndex) +
                        " NOT IN LAYER " + std::to_string(layer.layerIndex));
        return false;
    }
    TakeFromLayer(layer, record);
    baggedTiles.AddTileToBagged(record);
    if (layer.layerIndex >= 1) {
        if (RTLayer* below = SearchLayerForIndex(layer.layerIndex - 1)) below->UnlockTiles(layer, *record);
    }
    return true;
}

void RTTileMap::UndoOneTile() {
    if (baggedTiles.arrayFILOTiles.empty()) return;
    RTLayer* layer = SearchLayerForIndex(baggedTiles.arrayFILOTiles.back()->layerIndex);
    // With nowhere to go back to, the tile stays in the tray rather than vanish from the game.
    if (layer == nullptr) {
        BoardLog::Write("Oops... UNDO - NO LAYER " +
                        std::to_string(baggedTiles.arrayFILOTiles.back()->layerIndex) + " FOR THE LAST TILE");
        return;
    }
    RTTilePtr tile = baggedTiles.UndoLastTile();
    auto cells = tile->GetCellIndex();
    layer->arrayIndexes.insert(layer->arrayIndexes.end(), cells.begin(), cells.end());
    layer->arrayTiles.push_back(tile);
    if (layer->layerIndex >= 1) {
        if (RTLayer* below = SearchLayerForIndex(layer->layerIndex - 1)) below->LockTileBelow(*tile);
    }
}

void RTTileMap::Clean() {
    baggedTiles.arrayTiles.clear();
    baggedTiles.arrayFILOTiles.clear();
    for (auto& layer : arrayLayers) {
        layer.arrayTiles.clear();
        layer.arrayIndexes.clear();
    }
    arrayLayers.clear();
    arrayArts.clear();
}

RTBaggedPlacement RTTileMap::PickTile(const RTTilePtr& tile) {
    RTLayer* layer = SearchLayerForIndex(tile->layerIndex);
    RTTilePtr record = layer ? RecordInLayer(*layer, tile) : nullptr;
    if (!record || record->locked || baggedTiles.GetFreeSpaces() <= 0) return RTBaggedPlacement{};
    TakeFromLayer(*layer, record);
    if (layer->layerIndex >= 1) {
        if (RTLayer* below = SearchLayerForIndex(layer->layerIndex - 1)) below->UnlockTiles(*layer, *record);
    }
    return baggedTiles.PlaceTileInPlay(record);
}

JsonRecord::Json RTTileMap::ToJson() const { return JsonRecord::ToJson(*this); }

std::string RTTileMap::ToJsonText() const { return JsonRecord::ToJsonText(*this); }

namespace {
constexpr JsonRecord::Document BOARD{"a board object", "arrayLayers"};
}

std::optional<RTTileMap> RTTileMap::FromJson(const JsonRecord::Json& j, std::string* error) {
    return JsonRecord::FromJson<RTTileMap>(j, error, BOARD);
}

std::optional<RTTileMap> RTTileMap::FromJsonText(std::string_view text, std::string* error) {
    return JsonRecord::FromJsonText<RTTileMap>(text, error, BOARD);
}
