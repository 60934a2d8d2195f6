#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The sandbox's own small board of three stacked layers and its tray of seven slots.
// It stands in for the game's board model and views until the sandbox is moved onto
// them: the controller only asks it which tile is where and tells it where tiles go.
class SandboxBoard : public engine::Component {
  public:
    static constexpr int TRAY_SLOTS = 7;
    // The distance between neighbouring tiles, on the board and in the tray (world units).
    static constexpr float TILE_PITCH = 1.28f;

    struct Tile {
        engine::Node* node = nullptr;
        engine::Sprite* picture = nullptr;
        engine::Sprite* face = nullptr;
        engine::Sprite* shade = nullptr;
        int layer = 0;
        int row = 0;
        int key = 0;
        engine::Vector2 home;
        bool inTray = false;
        bool flying = false;
        bool locked = false;
        bool cleared = false;
    };

    // Where the tray's slots sit (its node), set by the builder.
    engine::Node* tray = nullptr;

    void AddTile(int layer, int row, engine::Vector2 position, int key);
    std::vector<Tile>& Tiles() { return tiles_; }
    const std::vector<Tile>& Tiles() const { return tiles_; }
    Tile& At(int index) { return tiles_[static_cast<size_t>(index)]; }
    // Tiles in the tray, left to right.
    const std::vector<int>& TrayOrder() const { return trayOrder_; }

    // The top-most tile on the board under a world point, or -1.
    int TileUnder(engine::Vector2 world) const;
    // A free tile on the board, preferring one whose picture is in the tray already; -1 when none.
    int FreeTile(bool preferPairs) const;
    bool AllCleared() const;
    bool TrayFull() const { return static_cast<int>(trayOrder_.size()) >= TRAY_SLOTS; }

    // Puts the tile into the tray after the last of its picture, so alike tiles sit together.
    void AddToTray(int index);
    void RemoveFromTray(int index);
    int SlotOf(int index) const;
    engine::Vector2 SlotWorld(int slot) const;
    // Slides the tray's resting tiles to their slots.
    void RelayoutTray(float seconds);
    // Shades covered tiles, fading over the given seconds (0: at once).
    void UpdateLocks(float fadeSeconds);
    // Draws the tile above everything (while it flies) or back on its layer.
    void SetTopMost(Tile& tile, bool topMost);
    void SetPicture(Tile& tile, int key);

  private:
    std::vector<Tile> tiles_;
    std::vector<int> trayOrder_;
};
