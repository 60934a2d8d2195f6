#pragma once

#include <cstdint>
#include <optional>

#include "board/TileMap.h"

// How often a map can be won: the share of fresh deals, over a fixed list of seeds, that the
// solver clears without boosters, and beside it how the atlas's greedy and random players fare
// on the same deals (`tessera-lab atlas`). Worked one deal at a time so the editor can spread
// it over frames and drop it the moment the map changes.
class WinnabilityEstimate {
  public:
    static constexpr int SEEDS = 20;
    // A deal needing more positions than this counts as undecided rather than holding a frame:
    // the solver takes a few microseconds a position, so a frame of the estimate stays near
    // 60 ms at worst and a millisecond or two for the usual deal that is won straight away.
    static constexpr uint64_t STATES_PER_DEAL = 15'000;

    struct Tally {
        int won = 0;
        int lost = 0;
        int undecided = 0;
        // Deals the greedy and the random player (board/BoardPlayers.h) empty.
        int greedyWon = 0;
        int randomWon = 0;
        int Done() const { return won + lost + undecided; }
    };

    // Starts over on this map; the pictures are dealt from pictureCount pictures (at least the
    // map's totalArt). A map the game cannot play gives no estimate.
    void Start(const TileMap& map, int32_t pictureCount, uint64_t statesPerDeal = STATES_PER_DEAL);
    void Cancel() { map_.reset(); }
    bool Running() const { return map_.has_value() && tally_.Done() < SEEDS; }
    bool Finished() const { return finished_; }
    // Solves the next deal; false when there is nothing left to do.
    bool Step();
    const Tally& Result() const { return tally_; }

  private:
    std::optional<TileMap> map_;
    int32_t pictures_ = 0;
    uint64_t statesPerDeal_ = STATES_PER_DEAL;
    Tally tally_;
    bool finished_ = false;
};
