/*
 * Holds a level's state in play: it builds a board from a level map, moves tiles between layers
 * and tray, and reads and checks saved boards. A pick takes the tile out of its layer, lets the
 * layer below free what was uncovered, and hands the tile to the tray; undo runs that path
 * backwards. Tile records are shared pointers, so a lock changed here shows wherever the record is
 * held. Layers are found by layerIndex and the neighbour below by that index minus one, so the
 * indexes must run without gaps from 0, as Validate demands.
 */
#include "board/RTTileMap.h"

#include <algorithm>
#include <bitset>
#include <map>

#include "board/BoardLog.h"
#include "board/CellUtil.h"
#include "board/MapDimension.h"

namespace {
// The layer's own record for a tile: the same object, or the tile with that top-left cell.
RTTilePtr RecordInLayer(const RTLayer& layer, const RTTilePtr& tile) {
    // The pointer is tried first; a tile that comes from a clone is a different object and is
    // found by its cell instead. Null means the layer holds neither.
    auto it = std::find(layer.arrayTiles.begin(), layer.arrayTiles.end(), tile);
    if (it != layer.arrayTiles.end()) return *it;
    return layer.TileAtCell(tile->cellIndex);
}

// The record must be in arrayTiles, because erasing at the end iterator is undefined; callers get
// it from RecordInLayer. They also hold it in a pointer of their own, so it outlives its removal
// from the vector.
void TakeFromLayer(RTLayer& layer, const RTTilePtr& record) {
    for (int32_t cell : record->GetCellIndex()) {
        // One entry goes for each of the tile's cells, found by value, since undone tiles leave
        // the list unsorted. A cell that is not listed is skipped.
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
    // Writing i + 1 on the left keeps an empty board from wrapping size() - 1 around to a huge
    // number. The top layer has nothing above it, so its tiles keep the lock flag they were
    // created with.
    for (size_t i = 0; i + 1 < board.arrayLayers.size(); ++i) {
        const RTLayer& above = board.arrayLayers[i + 1];
        std::bitset<cellCount> covered;
        // A single cell off the grid in the layer above cannot be held in the bitset, so the whole
        // layer below then takes the slower ContainTile path.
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
                // One shared cell out of the four is enough to lock the tile.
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

// A move takes a tile out of its layer before the tray gets it, so cloning layers and tray
// separately splits no record between them. The clone's tiles are new objects: compare them with
// this board's by layer and cell, not by pointer.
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
    // The corner of smallest coordinates, where RectF starts: the far edge of row `top`.
    const Vector2F corner = CellUtil::CellCorner(top + 1, left);
    // Both edges are inclusive, hence the + 1: left 2 and right 5 give four cells. Rows count
    // upwards here, so top is the larger number: top 9 and bottom 3 give seven.
    return RectF{corner.x, corner.y, cell * static_cast<float>(right - left + 1),
                 cell * static_cast<float>(top - bottom + 1)};
}

Vector2F RTTileMap::GetBaseLocation() const {
    RectF r = GetRect();
    return Vector2F{r.x, r.y};
}

RTTilePtr RTTileMap::SearchUnlockedTileAt(int32_t cellIndex) const {
    for (auto layer = arrayLayers.rbegin(); layer != arrayLayers.rend(); ++layer) {
        for (const auto& tile : layer->arrayTiles) {
            const auto cells = tile->GetCellIndex();
            if (std::find(cells.begin(), cells.end(), cellIndex) == cells.end()) continue;
            if (!tile->locked) return tile;
            // Leaves only this layer's loop: tiles of one layer do not overlap, so no other here
            // can cover the cell, and the scan goes on in the layer below.
            break;
        }
    }
    return nullptr;
}

// The list is a snapshot: later moves change the locks of its records but neither add nor remove
// entries.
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
    // Only a board that is not const reaches this overload, so dropping the const added for the
    // shared search is allowed. The pointer leads into arrayLayers and is invalid once that vector
    // changes.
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

// Neither the lock nor the room in the tray is checked here; that is left to the caller, whereas
// PickTile checks both.
bool RTTileMap::MoveTileToBagged(RTLayer& layer, const RTTilePtr& tile) {
    RTTilePtr record = RecordInLayer(layer, tile);
    // Moving a tile that already left would put it in the tray twice.
    if (!record) {
        BoardLog::Write("Oops... MOVE TO BAGGED - TILE " + std::to_string(tile->cellIndex) +
                        " NOT IN LAYER " + std::to_string(layer.layerIndex));
        return false;
    }
    // The tile has to leave first: UnlockTiles judges the tiles below against what remains in this
    // layer, and the leaving tile's own cells would still count as cover.
    TakeFromLayer(layer, record);
    baggedTiles.AddTileToBagged(record);
    if (layer.layerIndex >= 1) {
        if (RTLayer* below = SearchLayerForIndex(layer.layerIndex - 1)) below->UnlockTiles(layer, *record);
    }
    return true;
}

void RTTileMap::UndoOneTile() {
    if (baggedTiles.arrayFILOTiles.empty()) return;
    // The layer is looked up while the tile is still in the tray, so that a failed lookup changes
    // nothing.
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
    // The tile returns at the end, not at its old position: with A, B, C in the layer, moving A
    // and undoing it leaves B, C, A. Searches that take the first match can therefore answer
    // differently afterwards.
    layer->arrayTiles.push_back(tile);
    if (layer->layerIndex >= 1) {
        if (RTLayer* below = SearchLayerForIndex(layer->layerIndex - 1)) below->LockTileBelow(*tile);
    }
}

// Size, bounds, world, level and tile counts keep their values. Tile records live on for as long
// as someone else holds a pointer to them.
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
    // The first reason that applies is the one reported, so a locked tile meeting a full tray
    // answers Locked. Nothing is changed until all three checks have passed.
    RTBaggedPlacement refused;
    if (!record)
        refused.refusal = RTBaggedPlacement::Refusal::NotOnBoard;
    else if (record->locked)
        refused.refusal = RTBaggedPlacement::Refusal::Locked;
    else if (baggedTiles.GetFreeSpaces() <= 0)
        refused.refusal = RTBaggedPlacement::Refusal::TrayFull;
    if (refused.refusal != RTBaggedPlacement::Refusal::None) return refused;
    // A record was found, so layer cannot be null from here on.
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

// A board that reads but could not be in play: a damaged saved game must not reach the hint
// or the views.
std::optional<RTTileMap> Playable(std::optional<RTTileMap> board, std::string* error) {
    // The read itself failed, so there is nothing to check and the error text stays as the reader
    // left it.
    if (!board) return board;
    std::vector<std::string> problems = board->Validate();
    if (problems.empty()) return board;
    if (error) {
        *error = "not a playable board: " + problems.front();
        // Only the first problem is spelled out: four problems end in "(and 3 more)".
        if (problems.size() > 1) *error += " (and " + std::to_string(problems.size() - 1) + " more)";
    }
    return std::nullopt;
}
}  // namespace

std::optional<RTTileMap> RTTileMap::FromJson(const JsonRecord::Json& j, std::string* error) {
    return Playable(JsonRecord::FromJson<RTTileMap>(j, error, BOARD), error);
}

std::optional<RTTileMap> RTTileMap::FromJsonText(std::string_view text, std::string* error) {
    return Playable(JsonRecord::FromJsonText<RTTileMap>(text, error, BOARD), error);
}

std::vector<std::string> RTTileMap::Validate(int32_t pictureCount) const {
    // A tile also covers the line after its top-left cell, so it cannot start on the last one: on
    // a grid of 10 lines, 8 is the last start.
    constexpr int32_t LAST_TILE_LINE = MapDimension::GridSize - 2;
    // Zero or a negative count means the general limit, and a larger count is cut to it: 40 stays
    // 40, while 0 and 5000 both become 1024.
    const int32_t pictures = pictureCount > 0 ? std::min(pictureCount, MAX_TILE_SET_SIZE) : MAX_TILE_SET_SIZE;
    std::vector<std::string> errors;
    std::map<int32_t, int32_t> perPicture;
    auto checkPicture = [&](const RTTileData& tile, const std::string& where) {
        // A picture outside the set is reported but not counted, so it has no entry in the
        // multiple-of-three check. Undealt tiles, still at -1, fail here, so a board must be dealt
        // before it can pass.
        if (tile.textureKey < 0 || tile.textureKey >= pictures)
            errors.push_back(where + " has picture " + std::to_string(tile.textureKey) +
                             ", outside a set of " + std::to_string(pictures));
        else
            ++perPicture[tile.textureKey];
    };

    for (size_t i = 0; i < arrayLayers.size(); ++i) {
        const RTLayer& layer = arrayLayers[i];
        const std::string name = "layer " + std::to_string(i);
        if (layer.layerIndex != static_cast<int32_t>(i))
            errors.push_back(name + " has layerIndex " + std::to_string(layer.layerIndex));
        std::vector<int32_t> cells;
        for (const auto& tile : layer.arrayTiles) {
            const std::string where = name + " tile at cell " + std::to_string(tile->cellIndex);
            const int32_t row = CellUtil::RowOf(tile->cellIndex);
            const int32_t column = CellUtil::ColumnOf(tile->cellIndex);
            if (tile->cellIndex < 0 || row > LAST_TILE_LINE || column > LAST_TILE_LINE) {
                errors.push_back(where + " lies outside the grid");
                // The remaining checks make no sense for such a tile. Its picture and cells are
                // not gathered, so the same damage may also show up later as a wrong count or a
                // cell list that does not match.
                continue;
            }
            if (tile->row != row || tile->column != column)
                errors.push_back(where + " gives row " + std::to_string(tile->row) + " and column " +
                                 std::to_string(tile->column));
            if (tile->layerIndex != layer.layerIndex)
                errors.push_back(where + " names layer " + std::to_string(tile->layerIndex));
            checkPicture(*tile, where);
            auto own = tile->GetCellIndex();
            cells.insert(cells.end(), own.begin(), own.end());
        }
        std::vector<int32_t> listed = layer.arrayIndexes;
        // Both lists are sorted because undo appends cells out of order; sorting copies leaves the
        // board as it was. Equal neighbours then mean two tiles share a cell, and in that case the
        // comparison with arrayIndexes is skipped.
        std::sort(cells.begin(), cells.end());
        std::sort(listed.begin(), listed.end());
        if (std::adjacent_find(cells.begin(), cells.end()) != cells.end())
            errors.push_back(name + " has overlapping tiles");
        else if (cells != listed)
            errors.push_back(name + ": arrayIndexes does not list exactly the cells of its tiles");
    }

    const auto& tray = baggedTiles.arrayTiles;
    if (tray.size() > static_cast<size_t>(RTBaggedTiles::MAX_BAGGED_TILES))
        errors.push_back("the tray holds " + std::to_string(tray.size()) + " tiles, more than " +
                         std::to_string(RTBaggedTiles::MAX_BAGGED_TILES));
    std::map<int32_t, int32_t> inTray;
    for (const auto& tile : tray) {
        // Tray tiles go into the same count as board tiles: four on the board and two in the tray
        // make six and pass, while four and one make five and are reported.
        checkPicture(*tile, "tray tile " + std::to_string(tile->cellIndex) + " of layer " +
                                std::to_string(tile->layerIndex));
        // Testing for exactly three reports a picture once, even when the tray holds four or more
        // of it.
        if (++inTray[tile->textureKey] == 3)
            errors.push_back("the tray holds three of picture " + std::to_string(tile->textureKey));
    }
    for (const auto& [picture, count] : perPicture) {
        if (count % 3 != 0)
            errors.push_back("picture " + std::to_string(picture) + " has " + std::to_string(count) +
                             " tiles over board and tray, not a multiple of 3");
    }
    return errors;
}
