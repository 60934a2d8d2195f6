#pragma once

#include <vector>

#include "board/RTBaggedPlacement.h"
#include "board/RTTileData.h"

// What one move did to a board in play, so that whoever shows the board mirrors it instead
// of working it out again.
struct RTTileMove {
    // The tile that moved; null when the move was refused and nothing changed.
    RTTilePtr tile;
    // True for a pick (board to tray), false for an undo (tray back to its place).
    bool toBagged = false;
    // Picks only: what the tray made of the arrival.
    RTBaggedPlacement placement;
    // Tiles of the layer below freed by a pick, in the order freed.
    std::vector<RTTilePtr> unlocked;
    // Tiles of the layer below covered again by an undo, in the order covered.
    std::vector<RTTilePtr> locked;

    explicit operator bool() const { return tile != nullptr; }
};
