#pragma once

#include "board/RepeatTile.h"

// Orders picture groups smallest first; the tray count and then the picture break ties, so
// the order never depends on how the groups were found.
struct RepeatTileComparer {
    bool operator()(const RepeatTile& a, const RepeatTile& b) const {
        if (a.amount != b.amount) return a.amount < b.amount;
        if (a.totalInBagged != b.totalInBagged) return a.totalInBagged < b.totalInBagged;
        return a.textureKey < b.textureKey;
    }
};
