#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/RTTileMap.h"
#include "board/RTTileMove.h"
#include "board/RepeatTile.h"

// A board in play together with its list of free tiles, in the order the board controller
// keeps them. The order is part of the game: the shuffle's smart picks and the hint's quick
// search scan it, so the controller, the lab and the tests all keep it through this class.
class RTBoardInPlay {
  public:
    explicit RTBoardInPlay(RTTileMap& board);

    RTTileMap& Board() const { return *board_; }

    // Free tiles: as a set always the board's tiles with locked false.
    std::vector<RTTilePtr> arrayUnlockedTiles;

    // The free list as a freshly shown board has it: bottom layer first, each layer in
    // arrayTiles order.
    void ReloadUnlockedTiles();

    // Whether a tile of that picture arriving now would clear three.
    bool CheckMatch(int32_t textureKey) const;
    // Whether that tile would fill the tray without making three (the level is lost).
    bool CheckGameOver(int32_t textureKey) const;

    // A pick: the free tile leaves its layer, frees the tiles below that nothing else covers,
    // and goes to the tray under the play rule. Refused (an empty move) for a tile that is not
    // on the board, is locked, or meets a full tray.
    RTTileMove PickTile(const RTTilePtr& tile);
    // The last tile into the tray goes back to its place and covers the tiles below again.
    // An empty move when the tray is empty.
    RTTileMove UndoOneTile();

    // Quick hint searches over the free list, scanning it from its end.
    // Up to `repeat` (1 or 2) free tiles of the picture; any other repeat gives none.
    std::vector<RTTilePtr> SearchMatchTile(int32_t textureKey, int32_t repeat) const;
    // The first picture to reach three free tiles, with those three in the order met.
    std::optional<RepeatTile> SearchMatch3Tiles() const;
    // Sorts the free list by layer, then cell: the searches above then meet tiles of higher
    // layers first. The list stays sorted.
    void SortUnlockedTiles();
    // Steps 1 to 4 of the hint: a pair's third, a single's two, or a free three; none when
    // nothing completes with the tiles free now.
    std::optional<std::vector<RTTilePtr>> CollectThreeMatchTiles();
    // The whole hint: the quick search, then the look-ahead on a copy of the board. The
    // plan's tiles are this board's own records, in pick order; empty when there is no plan.
    // A plan whose picks would fill the tray on the way would lose the level for the player:
    // it is passed over for the next one that keeps room (KeepsRoom).
    std::vector<RTTilePtr> HintAvailable();
    // Whether picking the plan's tiles in order (matched by layer and cell) on the board as it
    // stands takes every one and never fills the tray.
    static bool KeepsRoom(const RTTileMap& board, const std::vector<RTTilePtr>& plan);

    // The board's own record of a tile (a copy's tile is matched by layer and cell), or null.
    RTTilePtr FindOnBoard(const RTTileData& tile) const;

  private:
    // The tiles of the layer below that a tile at these cells touches, one per cell in cell
    // order, each once: the order the free list gains or loses them.
    std::vector<RTTilePtr> TouchedBelow(const RTTileData& tile) const;
    void Forget(const RTTilePtr& tile);

    RTTileMap* board_;
};
