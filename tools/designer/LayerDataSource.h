#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>

#include "board/TileData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/NodeRef.h"

// The link from a drawn tile to its view.
struct TileDataSource {
    engine::NodeRef tileView;
    TileData tileData;
    int32_t tileKey = 0;
};

// The views of one editing layer: a tile node per tile of the model's layer, drawn on the
// layer's own drawing layer in the layer's tint.
class LayerDataSource : public engine::Component {
  public:
    enum class Look { Current, Below, Above };

    int layerIndex = 0;
    engine::Color tint{1, 1, 1, 1};
    std::unordered_map<int32_t, TileDataSource> keyValues;

    // The view of a tile the model already holds.
    void SpawNewTile(const TileData& tile);
    // Drops the view of the tile named by its top-left cell; false when there is none.
    bool RemoveTileAt(int32_t cellIndex);
    void RemoveAll();

    void SetLook(Look look);
    // Outlines exactly these tiles (by top-left cell) in red.
    void SetMarked(const std::set<int32_t>& cells);

  private:
    void Paint(TileDataSource& source) const;

    Look look_ = Look::Below;
    std::set<int32_t> marked_;
};
