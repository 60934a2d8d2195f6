#pragma once

#include <memory>

#include "board/RTTileMap.h"
#include "board/TileMap.h"

namespace boardtest {

// One stack of twelve tiles of four pictures, each tile right on top of the one below: about
// half of its plain deals fill the tray whatever the player does.
inline TileMap TowerOfTwelve() {
    TileMap map;
    for (int level = 0; level < 12; ++level) {
        CellLayer layer(level);
        layer.arrayTile.push_back(*layer.NewTile(0, 0));
        map.AppendLayer(std::move(layer));
    }
    map.totalTile = 12;
    map.totalArt = 4;
    return map;
}

// One flat layer of eighteen free tiles, six pictures three times each. Every pick is free, so
// a game is lost only through the tray: five different pictures in it still win (pick one of
// their seconds, then its third), six different ones lose whatever comes next.
inline TileMap FlatEighteen() {
    TileMap map;
    CellLayer layer(0);
    for (int i = 0; i < 18; ++i) layer.arrayTile.push_back(*layer.NewTile(i / 9 * 2, i % 9 * 2));
    map.AppendLayer(std::move(layer));
    map.totalTile = 18;
    map.totalArt = 6;
    return map;
}

// Free tiles by the hundred, every one a different picture, and a tray of four singles: no
// plan exists, and the unbounded look-ahead was cubic in the free tiles (800 of them: 11 s).
// Layers alternate full (196 tiles) and empty, so every full layer is free. No designer draws
// this; the hint's work bound is there for it.
inline RTTileMap CraftedBoardWithoutAPlan(int fullLayers) {
    TileMap map;
    for (int l = 0; l < 2 * fullLayers; ++l) {
        CellLayer layer(l);
        for (int r = 0; l % 2 == 0 && r < 14; ++r)
            for (int c = 0; c < 14; ++c) layer.arrayTile.push_back(*layer.NewTile(2 * r, 2 * c));
        map.AppendLayer(std::move(layer));
    }
    RTTileMap board = RTTileMap::CreateFromTileMap(map);
    int key = 0;
    for (const auto& tile : board.FlatTileMap()) tile->textureKey = key++;
    for (int k = 0; k < 4; ++k) {
        auto single = std::make_shared<RTTileData>();
        single->textureKey = 5000 + k;
        single->layerIndex = 0;
        single->cellIndex = 2 * k;
        board.baggedTiles.AddTileToBagged(single);
    }
    return board;
}

}  // namespace boardtest
