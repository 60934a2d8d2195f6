#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/RTTileData.h"

// Board tiles of one picture, gathered by the hint and shuffle searches.
struct RepeatTile {
    int32_t textureKey = -1;
    std::vector<RTTilePtr> arrayTiles;
    int32_t amount = 0;
    bool containBaggedTile = false;
    // Tie-break of the shuffle's group ordering.
    int32_t totalInBagged = 0;

    // The tiles grouped by picture, groups in the order their first tile comes, each group's
    // tiles in the order given: the one grouping the hint's searches and the shuffle share.
    static std::vector<RepeatTile> GroupByPicture(const std::vector<RTTilePtr>& tiles) {
        std::vector<RepeatTile> groups;
        for (const auto& tile : tiles) {
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const RepeatTile& g) { return g.textureKey == tile->textureKey; });
            if (group == groups.end()) {
                groups.push_back(RepeatTile{tile->textureKey, {tile}, 1});
            } else {
                group->arrayTiles.push_back(tile);
                ++group->amount;
            }
        }
        return groups;
    }
};
