#pragma once

#include "board/RTTileOrder.h"
#include "board_view/RTTileDataSource.h"

// Tile views by layer, then cell: the hint sorts the free list this way and scans it from the
// end, so tiles of higher layers are met first.
struct RTTileDataSourceComparer {
    bool operator()(const RTTileDataSource* a, const RTTileDataSource* b) const {
        return RTTileOrder::LayerThenCell(*a->tileData, *b->tileData);
    }
};
