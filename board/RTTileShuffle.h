#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/FairDeal.h"
#include "board/RTBoardInPlay.h"
#include "board/RTTileMove.h"
#include "board/RepeatTile.h"

// The shuffle booster on a board in play: a crowded tray gives tiles back, then the pictures
// left on the board are re-dealt among the tiles so that the tray's pair (or single) finds its
// missing tiles on free places, and an empty tray gets a free three where one can be built.
// Tiles keep their places and locks; only textureKey values move.
//
// The game spreads the work over frames, so it runs in steps: Step does the work up to the
// next one-frame wait and answers whether more follows. The moves made in a step (tiles sent
// into the tray for a moment and back) are handed out by TakeMoves for the views to mirror.
//
// A fair shuffle draws each re-deal that ends it again until the solver shows the board
// winnable, on one FairDeal budget for the whole shuffle; when it runs out, the first re-deal
// stays.
class RTTileShuffle {
  public:
    explicit RTTileShuffle(RTBoardInPlay& play, bool fair = false);

    // False once the shuffle is over: then RefreshTiles holds every tile whose picture may
    // have changed.
    bool Step();
    // Runs every remaining step at once (tools and tests).
    void Run();
    bool Done() const { return phase_ == Phase::Done; }

    std::vector<RTTileMove> TakeMoves();
    const std::vector<RTTilePtr>& RefreshTiles() const { return refreshTiles_; }

    // Whether a shuffle has anything to work on: tiles on the board, or a tray crowded
    // enough to give some back.
    static bool HasSomethingToShuffle(const RTTileMap& board);

    // The tiles grouped by picture, in order of first appearance, then smallest group first.
    static std::vector<RepeatTile> CollectRepeatUnlockTiles(const std::vector<RTTilePtr>& tiles);
    static std::vector<RepeatTile> FilterDoubleRepeatTiles(const std::vector<RepeatTile>& groups);

    // Re-deal every picture on the board with one tile of a drawn pair key on a free tile.
    void ShuffleMapOnDoubleCardInBagged(const std::vector<int32_t>& pairKeys);
    // The same with two tiles of a drawn single key on two different free tiles.
    void ShuffleMapOnSingleCardInBagged(const std::vector<int32_t>& singleKeys);
    // Sends one free tile to the tray: one that matches a tray tile if any does, else any.
    void SmartPickOneTile();

  private:
    enum class Phase { Begin, GiveBack, Deal, SecondPick, EmptyTray, Done };

    // Re-deals the board's pictures. `steered` tiles of `key` (0, 1 or 2) land on free tiles.
    void Redeal(int32_t key, int steered);
    // The deal run again from the pictures as they are now.
    std::function<void()> Redrawer(std::function<void()> deal) const;
    // Runs a re-deal that ends the shuffle; a fair shuffle settles it.
    void Settled(const std::function<void()>& deal);
    // Whether three free tiles show one picture.
    bool FreeThree() const;
    bool EmptyTrayStep();
    void Pick(const RTTilePtr& tile);

    RTBoardInPlay* play_;
    bool fair_;
    FairDeal::Budget budget_;
    Phase phase_ = Phase::Begin;
    std::vector<RTTilePtr> refreshTiles_;
    std::vector<RTTileMove> moves_;
};
