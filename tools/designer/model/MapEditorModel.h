#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "board/CellLayer.h"
#include "board/TileMap.h"
#include "board/Vector2I.h"

// A level map being drawn by hand: a fixed stack of editing layers, the picture count, and the
// history of edits. Every change to a tile goes through here so that undo, the live validity
// and the views all see the same thing.
class MapEditorModel {
  public:
    static constexpr int DEFAULT_LAYER_COUNT = 16;
    static constexpr int MAX_LAYER_COUNT = 32;
    // Designers undo whole sessions of strokes; a few hundred steps cost next to nothing.
    static constexpr size_t HISTORY_LIMIT = 256;

    // One tile appearing or disappearing; what the views replay.
    struct Change {
        int layer = 0;
        int32_t cellIndex = 0;
        bool added = false;
    };

    // A tile the live check points at, with why.
    struct Mark {
        int layer = 0;
        int32_t cellIndex = 0;
    };

    struct Validity {
        // The problems `tessera-lab check` would report for the map as it would be saved.
        std::vector<std::string> problems;
        std::vector<Mark> marks;
        bool Ok() const { return problems.empty(); }
    };

    explicit MapEditorModel(int layerCount = DEFAULT_LAYER_COUNT);

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    const CellLayer& Layer(int index) const { return layers_.at(static_cast<size_t>(index)); }
    int LayerTileCount(int index) const { return static_cast<int>(Layer(index).arrayTile.size()); }
    int TotalTiles() const { return totalTiles_; }

    // The number of different pictures, saved as totalArt.
    int32_t totalMonster = 10;
    // Kept for the info panel only; the map format has no place for it.
    int32_t totalRepeat = 4;
    // Pictures in the smallest tile set the game deals from; 0 when unknown. A picture count
    // above it is reported, since the game could not deal such a level in every theme.
    int32_t pictureLimit = 0;

    // Called for every tile that appears or disappears, edits, undo, redo and loads alike.
    std::function<void(const Change&)> onChange;

    // A tile whose top-left cell is `cell`; false when the cell is already covered on this
    // layer, or the tile would leave the grid or overlap.
    bool Spawn(int layer, Vector2I cell);
    // Removes the tile covering `cell`; false when none does.
    bool Erase(int layer, Vector2I cell);
    // Removes every tile of the layer; the number removed.
    int CleanLayer(int layer);

    // Edits between BeginStep and EndStep undo together (a drag stroke, a clean, a load).
    // An edit outside a step is a step of its own. Steps that change nothing are not kept.
    void BeginStep();
    void EndStep();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();
    size_t UndoDepth() const { return undo_.size(); }

    // The map as the file panel saves it: layers with tiles, in order, each keeping its editing
    // layer's index; bounds from the tiles; not normalised.
    TileMap BuildTileMap() const;

    // Replaces every layer with the map's tiles, as one undoable step. A map layer whose index
    // has no editing layer, or a tile the grid refuses (outside, overlapping), is skipped and
    // described in *skipped. The picture count comes from the map.
    void LoadTileMap(const TileMap& map, std::vector<std::string>* skipped = nullptr);

    // The live check, by the same rules as `tessera-lab check` (and the tile sets' size when
    // known), with the tiles to mark: those sitting above an empty editing layer (the game
    // needs layers without gaps).
    Validity Check() const;

    // Goes up by one with every change; views compare it to know when to refresh.
    uint64_t Revision() const { return revision_; }

  private:
    using Step = std::vector<Change>;

    bool Apply(const Change& change);
    void Record(const Change& change);
    void Commit();

    std::vector<CellLayer> layers_;
    int totalTiles_ = 0;
    std::deque<Step> undo_;
    std::vector<Step> redo_;
    Step open_;
    int stepDepth_ = 0;
    uint64_t revision_ = 0;
};
