/*
 * Makes the tile objects of one layer from a template and finds, drops and takes back their views
 * by cell. SpawAllTile fills the cell table from the layer's tile list; a lookup then goes from a
 * cell to the tile covering it and through ViewAt to the view. Removal and return first test
 * whether the tile is in the layer's list, so they work whether or not the model has already
 * changed it.
 */
#include "board_view/RTLayerDataSource.h"

#include <algorithm>

#include "board/RTLayer.h"
#include "board_view/RTTileDataSource.h"
#include "engine/Log.h"

using namespace engine;

RTTileDataSource* RTLayerDataSource::SpawTile(const RTTilePtr& tile) {
    // Tested before anything is created, so a second call for the same tile leaves the first view
    // and its table entry alone.
    if (!tile || dicTiles.count(tile->cellIndex) != 0) return nullptr;
    Node* node = Instantiate(tileClone, GetNode());
    auto* view = node ? node->GetComponent<RTTileDataSource>() : nullptr;
    if (view == nullptr) {
        if (node) node->Destroy();
        Log::Write("Oops... TILE TEMPLATE HAS NO TILE VIEW");
        return nullptr;
    }
    view->tileData = tile;
    view->UpdateDisplay();
    view->ApplyRowOrder();
    Vector3F centre = RTLayer::GetTilePosition(*tile);
    node->localPosition = {centre.x, centre.y};
    dicTiles[tile->cellIndex] = view;
    return view;
}

int RTLayerDataSource::SpawAllTile(const TileSprites& sprites) {
    if (rtLayer == nullptr) return 0;
    int missing = 0;
    for (const auto& tile : rtLayer->arrayTiles) {
        // Only a SetPicture that answers false is counted; a tile that got no view adds nothing.
        if (RTTileDataSource* view = SpawTile(tile)) missing += view->SetPicture(sprites) ? 0 : 1;
    }
    return missing;
}

int RTLayerDataSource::ApplyNewTileSet(const TileSprites& sprites) {
    if (rtLayer == nullptr) return 0;
    int missing = 0;
    for (const auto& tile : rtLayer->arrayTiles) {
        if (RTTileDataSource* view = ViewAt(tile->cellIndex)) missing += view->SetPicture(sprites) ? 0 : 1;
    }
    return missing;
}

RTTileDataSource* RTLayerDataSource::ViewAt(int32_t cellIndex) const {
    auto it = dicTiles.find(cellIndex);
    return it == dicTiles.end() ? nullptr : it->second;
}

RTTileDataSource* RTLayerDataSource::SearchTileDataSource(int32_t cellIndex) const {
    if (rtLayer == nullptr) return nullptr;
    const auto& cells = rtLayer->arrayIndexes;
    // arrayIndexes holds the occupied cells, so an empty cell is answered without walking the
    // tiles.
    if (std::find(cells.begin(), cells.end(), cellIndex) == cells.end()) return nullptr;
    for (const auto& tile : rtLayer->arrayTiles) {
        // The cell may be any one the tile covers, but a spawned tile is in the table under
        // cellIndex alone, hence the detour through the tile.
        auto own = tile->GetCellIndex();
        if (std::find(own.begin(), own.end(), cellIndex) == own.end()) continue;
        if (RTTileDataSource* view = ViewAt(tile->cellIndex)) return view;
    }
    return nullptr;
}

void RTLayerDataSource::RemoveOneTile(const RTTilePtr& tile) {
    if (!tile) return;
    // If the model has already taken the tile out, only the table entries go; erasing a cell
    // without an entry does nothing.
    const bool inLayer =
        rtLayer != nullptr &&
        std::find(rtLayer->arrayTiles.begin(), rtLayer->arrayTiles.end(), tile) != rtLayer->arrayTiles.end();
    for (int32_t cell : tile->GetCellIndex()) {
        if (inLayer) {
            auto it = std::find(rtLayer->arrayIndexes.begin(), rtLayer->arrayIndexes.end(), cell);
            if (it != rtLayer->arrayIndexes.end()) rtLayer->arrayIndexes.erase(it);
        }
        dicTiles.erase(cell);
    }
    if (inLayer)
        rtLayer->arrayTiles.erase(std::find(rtLayer->arrayTiles.begin(), rtLayer->arrayTiles.end(), tile));
}

void RTLayerDataSource::RemoveOneTile(RTTileDataSource* view) {
    if (view != nullptr) RemoveOneTile(view->tileData);
}

void RTLayerDataSource::AddNewTileDataSource(RTTileDataSource* view) {
    if (view == nullptr || !view->tileData) return;
    const RTTilePtr& tile = view->tileData;
    const bool inLayer =
        rtLayer != nullptr &&
        std::find(rtLayer->arrayTiles.begin(), rtLayer->arrayTiles.end(), tile) != rtLayer->arrayTiles.end();
    // Cells and tile join the lists together or not at all, so a tile the model has put back is
    // not listed twice.
    for (int32_t cell : tile->GetCellIndex()) {
        if (!inLayer && rtLayer != nullptr) rtLayer->arrayIndexes.push_back(cell);
        dicTiles[cell] = view;
    }
    if (!inLayer && rtLayer != nullptr) rtLayer->arrayTiles.push_back(tile);
}

void RTLayerDataSource::Clean() {
    if (rtLayer != nullptr) {
        // The views are found through the list and the table, so both are cleared only after the
        // objects are destroyed.
        for (const auto& tile : rtLayer->arrayTiles) {
            if (RTTileDataSource* view = ViewAt(tile->cellIndex)) view->GetNode()->Destroy();
        }
        rtLayer->arrayTiles.clear();
        rtLayer->arrayIndexes.clear();
    }
    rtLayer = nullptr;
    dicTiles.clear();
}
