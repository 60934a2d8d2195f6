#pragma once

#include <cstdint>

#include "board/RTTileMap.h"

// Two simple players a designer measures a level with beside the solver: what a hasty player
// and a careless one make of a deal. Neither uses boosters; each plays the board it is given
// to its end (pass a clone to keep the deal) and answers whether the board was emptied.
namespace BoardPlayers {

// Finishes a three whenever the tray and the free tiles hold one, the picture with most tiles
// already in the tray first; otherwise takes the free
// tile whose picture shows most copies among the free tiles and the tray. Ties go to the
// higher layer. The same deal always plays the same way.
bool PlayGreedy(RTTileMap& board);
// The greedy player's next pick; null when no tile is free.
RTTilePtr GreedyPick(const RTTileMap& board);

// Clears a pair in the tray when a free tile matches it (nobody misses that), otherwise takes
// any free tile at random, until the board is empty or the tray is full. Draws from its
// own generator seeded with seed, so the game's shared generator is left alone and players
// may run side by side on several threads.
bool PlayRandom(RTTileMap& board, uint64_t seed);

}  // namespace BoardPlayers
