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

class RTBoardInPlay;
struct RTTileMap;

// The board as the game scene shows it: the game's session makes every move on the board model
// and hands it here to be shown, so the board on screen never decides anything. Tiles are the
// model's own records (the views show them).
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
    // Shows the session's board in play with the active theme's pictures; it must outlive the
    // showing (until Clean or the next load).
    virtual void LoadTileMap(RTBoardInPlay& play) = 0;
    virtual void ApplyNewTileSet() = 0;
    // The board shown, or null.
    virtual RTTileMap* Map() = 0;
    // Changes with every load and clean, so a holder of the old board's tiles lets them go.
    virtual uint64_t Generation() const = 0;

    // A move the model made: a pick flies to the tray, an undo flies home; `landed` runs once the
    // tile rests (a pick's at once).
    virtual void Show(const RTTileMove& move, Done landed) = 0;
    // A move shown at once, without a flight (the shuffle's).
    virtual void ShowAtOnce(const RTTileMove& move) = 0;
    // The tiles' pictures shown anew (a shuffle re-dealt them).
    virtual void ShowNewPictures(const std::vector<RTTilePtr>& tiles) = 0;

    // Runs each time a cleared three pops in the tray, after the last of its tiles has landed: the
    // moment the match is heard and felt. A board not on screen has no such moment and never runs it.
    virtual void SetOnMatchPop(Done) {}

    // Desktop looks of a free tile (nothing where no views are, as in tests on the model):
    // the tile under a hovering mouse rises, the keyboard's focused tile glows. Null for none;
    // a new one settles the previous one back.
    virtual void ShowHover(const RTTilePtr&) {}
    virtual void ShowFocus(const RTTilePtr&) {}
    // The post-mortem's marks on the board shown: the pick that lost the win and one that would
    // have kept it (either null for none; both null take the marks away, as Clean does).
    virtual void ShowLossMarks(const RTTilePtr&, const RTTilePtr&) {}
};
