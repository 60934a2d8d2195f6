#pragma once

#include <cstdint>
#include <vector>

#include "board/RTBaggedPlacement.h"
#include "board/RTTileData.h"

// The tray of seven slots under the board. Tiles of one picture always sit together and a
// picture never has three tiles here: an arriving third clears them in play.
struct RTBaggedTiles {
    static constexpr int32_t MAX_BAGGED_TILES = 7;

    // Slot order, left to right.
    std::vector<RTTilePtr> arrayTiles;
    // The same records in the order they came in, oldest first; undo takes from the end.
    std::vector<RTTilePtr> arrayFILOTiles;

    RTBaggedTiles() = default;
    RTBaggedTiles(const RTBaggedTiles&) = delete;
    RTBaggedTiles& operator=(const RTBaggedTiles&) = delete;
    RTBaggedTiles(RTBaggedTiles&&) = default;
    RTBaggedTiles& operator=(RTBaggedTiles&&) = default;

    static RTBaggedTiles Empty() { return RTBaggedTiles(); }

    // One past the last tile with that picture, searching from the right; the end if none.
    int32_t PlacementPosition(int32_t textureKey) const;

    // Inserts without ever clearing three: the move of the look-ahead searches.
    void AddTileToBagged(const RTTilePtr& tile);

    // A pick in play: an arriving third of a picture clears the pair already here and
    // itself; otherwise the tile is inserted. Refused when the tray is already full.
    RTBaggedPlacement PlaceTileInPlay(const RTTilePtr& tile);

    // Whether a tile of that picture arriving now would clear three.
    bool CompletesThree(int32_t textureKey) const;

    // The last tile in, taken out of both lists; null when nothing is left to undo.
    RTTilePtr UndoLastTile();

    // Paired pictures, right end of the tray first.
    std::vector<int32_t> GetArrayDoubleCard() const;
    // Pictures with a single tile, right end of the tray first.
    std::vector<int32_t> GetKeySingleCard() const;
    int32_t GetFreeSpaces() const { return MAX_BAGGED_TILES - static_cast<int32_t>(arrayTiles.size()); }

    static RTTilePtr SearchTile(const std::vector<RTTilePtr>& list, int32_t layerIndex, int32_t cellIndex);

    // Deep copy whose order list points at the copy's own tiles.
    RTBaggedTiles Clone() const;

    // A saved tray comes back with every tile twice; this makes the order list point at
    // the slot list's records again.
    void RevalidateOnLoad();
    void AfterJsonRead() { RevalidateOnLoad(); }
};

TESSERA_JSON_RECORD(RTBaggedTiles, arrayTiles, arrayFILOTiles)
