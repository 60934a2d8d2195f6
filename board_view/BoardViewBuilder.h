#pragma once

#include "engine/Node.h"

class RTTileMapDataSource;

// Builds the board object of a scene: one layer view per possible layer with the tile
// template, the tray with its art and view, and the board controller on top. The game scene,
// the tutorial and the sandbox all show their boards through it.
class BoardViewBuilder {
  public:
    // More than the deepest shipped level needs (10), within the drawing layers there are.
    static constexpr int LAYER_VIEWS = 12;

    // The tile object: face, picture and shade, drawn on the board layer's drawing layer.
    static engine::Template TileTemplate(int layerIndex);

    // A node named "Board" under parent; its local space is the board's.
    static RTTileMapDataSource* Build(engine::Node* parent, int layerViews = LAYER_VIEWS);
};
