/*
 * Holds the layers of a map under edit and a history that can replay every tile change. Spawn and
 * Erase check a request and hand it to Apply, which alone alters tiles, the total and the revision
 * and tells the views. Record then gathers the change into open_, and Commit moves that into undo_
 * as one step. Undo and Redo call Apply directly, bypassing Record, so replaying does not create
 * new history.
 */
#include "tools/designer/model/MapEditorModel.h"

#include <algorithm>

#include "board/CellUtil.h"
#include "board/MapDimension.h"

MapEditorModel::MapEditorModel(int layerCount) {
    // A request for 0 layers gives 1 and a request for 40 gives 32, so there is at least one layer
    // to edit.
    int count = std::clamp(layerCount, 1, MAX_LAYER_COUNT);
    for (int i = 0; i < count; ++i) layers_.emplace_back(i);
}

// Does not check the layer number; Spawn and Erase do so before a change is made, and the history
// holds only changes that passed them. On false nothing has changed: no count, no revision, no
// callback.
bool MapEditorModel::Apply(const Change& change) {
    CellLayer& layer = layers_[static_cast<size_t>(change.layer)];
    int32_t row = CellUtil::RowOf(change.cellIndex);
    int32_t column = CellUtil::ColumnOf(change.cellIndex);
    if (change.added) {
        auto tile = layer.NewTile(row, column);
        if (!tile) return false;
        layer.arrayTile.push_back(*tile);
        ++totalTiles_;
    } else {
        // The size before and after tells whether a tile was really removed, which keeps
        // totalTiles_ in line with the layers.
        size_t before = layer.arrayTile.size();
        layer.RemoveTile(row, column);
        if (layer.arrayTile.size() == before) return false;
        --totalTiles_;
    }
    ++revision_;
    // Called last, so a listener that looks at the model sees the tile, the total and the revision
    // already updated.
    if (onChange) onChange(change);
    return true;
}

void MapEditorModel::Record(const Change& change) {
    open_.push_back(change);
    // Undone steps were recorded against a board that this edit has now changed, so they can no
    // longer be replayed.
    redo_.clear();
    if (stepDepth_ == 0) Commit();
}

// An empty step is dropped, so a stroke that changed nothing does not use up an undo. Beyond
// HISTORY_LIMIT the oldest step goes first: the 257th pushes out the first.
void MapEditorModel::Commit() {
    if (open_.empty()) return;
    undo_.push_back(std::move(open_));
    open_.clear();
    while (undo_.size() > HISTORY_LIMIT) undo_.pop_front();
}

void MapEditorModel::BeginStep() { ++stepDepth_; }

void MapEditorModel::EndStep() {
    // A stray EndStep is ignored rather than taking the depth below zero. Steps nest, and only the
    // outermost end commits: CleanLayer inside LoadTileMap goes from 2 to 1 and leaves the step
    // open.
    if (stepDepth_ == 0) return;
    if (--stepDepth_ == 0) Commit();
}

bool MapEditorModel::Spawn(int layer, Vector2I cell) {
    if (layer < 0 || layer >= LayerCount()) return false;
    if (cell.x < 0 || cell.y < 0 || cell.x >= MapDimension::GridSize || cell.y >= MapDimension::GridSize)
        return false;
    // Looks only at the cell itself; overlaps of the rest of the tile are left to NewTile in
    // Apply.
    if (Layer(layer).GetTileAtIndex(cell.CellIndex()) != nullptr) return false;
    Change change{layer, cell.CellIndex(), true};
    if (!Apply(change)) return false;
    Record(change);
    return true;
}

bool MapEditorModel::Erase(int layer, Vector2I cell) {
    if (layer < 0 || layer >= LayerCount()) return false;
    if (cell.x < 0 || cell.y < 0 || cell.x >= MapDimension::GridSize || cell.y >= MapDimension::GridSize)
        return false;
    const TileData* tile = Layer(layer).GetTileAtIndex(cell.CellIndex());
    if (tile == nullptr) return false;
    // The tile is named by its own top-left cell so that undo puts back the same tile.
    Change change{layer, tile->cellIndex, false};
    if (!Apply(change)) return false;
    Record(change);
    return true;
}

int MapEditorModel::CleanLayer(int layer) {
    if (layer < 0 || layer >= LayerCount()) return 0;
    // Erase changes arrayTile while the loop runs, so the loop walks a copy.
    std::vector<TileData> copy = Layer(layer).arrayTile;
    BeginStep();
    int removed = 0;
    for (const TileData& tile : copy) {
        if (Erase(layer, tile.GetTilePosition())) ++removed;
    }
    EndStep();
    return removed;
}

bool MapEditorModel::Undo() {
    // Refused while a step is open, since its changes are not in undo_ yet and an older step would
    // be reversed underneath them.
    if (undo_.empty() || stepDepth_ > 0) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // Backwards, because later changes may depend on earlier ones: if a step erased tile A and
    // then placed B over its cells, B has to go before A fits again.
    for (auto it = step.rbegin(); it != step.rend(); ++it) {
        Change reverse = *it;
        reverse.added = !reverse.added;
        Apply(reverse);
    }
    // The step is kept in its original direction, so Redo can apply it front to back as it stands.
    redo_.push_back(std::move(step));
    return true;
}

bool MapEditorModel::Redo() {
    if (redo_.empty() || stepDepth_ > 0) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    for (const Change& change : step) Apply(change);
    // Pushed directly because Record would clear the remaining redo steps. No trimming is needed:
    // the steps in redo_ came out of undo_, so both together stay within the limit.
    undo_.push_back(std::move(step));
    return true;
}

TileMap MapEditorModel::BuildTileMap() const {
    TileMap map;
    map.totalArt = totalMonster;
    map.totalTile = totalTiles_;
    for (const CellLayer& layer : layers_) {
        if (!layer.arrayTile.empty()) map.AppendLayer(layer);
    }
    return map;
}

void MapEditorModel::LoadTileMap(const TileMap& map, std::vector<std::string>* skipped) {
    BeginStep();
    // The cleaning and the placing share the step opened above, so a single undo brings back the
    // previous tiles.
    for (int i = 0; i < LayerCount(); ++i) CleanLayer(i);
    for (const CellLayer& layer : map.layers) {
        int index = layer.layerIndex;
        if (index < 0 || index >= LayerCount()) {
            if (skipped && !layer.arrayTile.empty())
                skipped->push_back("layer " + std::to_string(index) + " (" +
                                   std::to_string(layer.arrayTile.size()) +
                                   " tiles): the editor has layers 0 to " + std::to_string(LayerCount() - 1));
            continue;
        }
        for (const TileData& tile : layer.arrayTile) {
            Vector2I p = tile.GetTilePosition();
            // Spawn applies the same grid and overlap rules as drawing by hand, so a loaded file
            // cannot put the layers in a state the editor would refuse.
            if (tile.cellIndex < 0 || !Spawn(index, p)) {
                if (skipped)
                    skipped->push_back("layer " + std::to_string(index) + ": tile at cell " +
                                       std::to_string(tile.cellIndex) + " lies outside the grid or overlaps");
            }
        }
    }
    EndStep();
    totalMonster = map.totalArt;
}

MapEditorModel::Validity MapEditorModel::Check() const {
    Validity validity;
    // Gaps are reported in the editor's own terms rather than as the saved list's indexes.
    for (const std::string& problem : BuildTileMap().Validate(pictureLimit)) {
        if (problem.find("has layerIndex") == std::string::npos) validity.problems.push_back(problem);
    }
    // Example: with tiles on layers 0 and 2 only, top becomes 2, index 1 is reported as "layer 2"
    // counting from one, and the tiles of index 2 are marked. On an empty map top ends at -1 and
    // the loop does not run.
    int top = LayerCount() - 1;
    while (top >= 0 && layers_[static_cast<size_t>(top)].arrayTile.empty()) --top;
    for (int i = 0; i < top; ++i) {
        if (!layers_[static_cast<size_t>(i)].arrayTile.empty()) continue;
        validity.problems.push_back("layer " + std::to_string(i + 1) + " is empty under layers with tiles");
        for (int above = i + 1; above <= top; ++above) {
            for (const TileData& tile : layers_[static_cast<size_t>(above)].arrayTile)
                validity.marks.push_back(Mark{above, tile.cellIndex});
        }
        // Only the lowest gap is reported; its marks already take in every tile above it, so going
        // on would mark tiles twice.
        break;
    }
    return validity;
}
