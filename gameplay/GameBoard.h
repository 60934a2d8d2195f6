#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/RTTileData.h"
#include "board/RTTileMove.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

struct GameOnProgress;
struct RTTileMap;

// What the game controller asks of the board on screen: show a game's board, pick (with the
// model's answer), undo, hint and shuffle. Tiles are the board's own records (the
// views show them), so the controller decides on the model and the board animates.
class GameBoard {
  public:
    using Done = std::function<void()>;

    virtual ~GameBoard() = default;

    // The board's root in the world; the layout moves it.
    virtual engine::Node* Root() = 0;
    // The tray object under the root; the layout sets its y.
    virtual engine::Node* Bagged() = 0;
    // The board's layers drawn this many times their size about the root (the tray keeps its
    // own): a small board fills the width the window gives it. 1 for a board not on screen.
    virtual void SetLayerScale(float) {}
    virtual float LayerScale() const { return 1; }

    virtual void Clean() = 0;
    // Shows the record's board with the active theme's pictures and keeps the record.
    virtual void LoadTileMap(GameOnProgress& record) = 0;
    virtual void ApplyNewTileSet() = 0;
    virtual RTTileMap* Map() = 0;
    // Changes with every load and clean, so a holder of the old board's tiles lets them go.
    virtual uint64_t Generation() const = 0;

    // Picks the tile and answers what the board model made of it (RTTileMove: refused, a match,
    // a full tray); the controller decides the game from that answer, never from the view.
    virtual RTTileMove OnUserClickOnTile(const RTTilePtr& tile) = 0;

    // Sends the last tile of the tray back; done(false) at once when the tray is empty.
    virtual void UndoOneTile(std::function<void(bool)> done) = 0;
    // The tiles to pick, in order, for one sure three; empty when there is none.
    virtual std::vector<RTTilePtr> HintAvailable() = 0;
    // Picks the tiles one after another, then calls done.
    virtual void ClickTiles(std::vector<RTTilePtr> tiles, Done done) = 0;
    // Re-deals the board's pictures so the tray can be matched; done when it has settled.
    virtual void ShuffleTiles(Done done) = 0;

    // Desktop looks of a free tile (nothing where no views are, as in tests on the model):
    // the tile under a hovering mouse rises, the keyboard's focused tile glows. Null for none;
    // a new one settles the previous one back.
    virtual void ShowHover(const RTTilePtr&) {}
    virtual void ShowFocus(const RTTilePtr&) {}

    // The grid cell under a point of the board's local space: x the column, y the row.
    static engine::Vector2 ConvertToTileIndex(engine::Vector2 localPosition);
};
