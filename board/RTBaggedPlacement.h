#pragma once

#include <cstdint>
#include <vector>

#include "board/RTTileData.h"

// What the tray decided for an arriving tile, so the tray view animates that decision
// instead of working it out again.
struct RTBaggedPlacement {
    // Why a pick was refused; every refusal changes nothing.
    enum class Refusal { None, NotOnBoard, Locked, TrayFull };

    // False when the pick was refused (see refusal): nothing changed.
    bool accepted = false;
    Refusal refusal = Refusal::None;
    // The slot the arriving tile flies to: one past the last tile of its picture, or the end.
    int32_t slot = -1;
    // The arrival made three alike: the pair and the arriving tile left the game.
    bool cleared = false;
    // When cleared: the two tray tiles that left, the one at slot - 1 first.
    std::vector<RTTilePtr> clearedTiles;
    // The tray is full without a three: the level is lost.
    bool trayFull = false;
};
