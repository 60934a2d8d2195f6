#pragma once

#include <cstdint>

struct GameLevelDataList;
class PlayerProgress;

// Keeps a world's saved level list and the player's record telling the same story. A win writes
// the record (with its copy of the level's stars) before the list, so a kill between the two
// leaves the list behind; a damaged list is rebuilt from the shipped one. Either way the list is
// brought back here from what the record and the other files know.
class LevelProgress {
  public:
    // Runs on every saved list as it is read. Stars the record knows and the list lacks go into the
    // list; stars the list holds and the record, though it knows the world, lacks (its write never
    // landed) are paid now, stars and coins by the level's reward; a record from before it kept
    // stars takes the list's as they are. Every level up to the record's furthest one opens. Writes
    // whichever of the two changed. Answers whether the list changed.
    static bool Reconcile(PlayerProgress& playerProgress, int32_t worldID, GameLevelDataList& levels);

    // A world's saved list was damaged and the shipped list stands in for it: beside Reconcile,
    // levels with a game in progress or a best time open (they were reached), as does the level
    // after a won one. When the record cannot tell every star back, the player is told once
    // (the progress's notice). Writes the list and answers true when it differs from the shipped one.
    static bool Rebuild(PlayerProgress& playerProgress, int32_t worldID, GameLevelDataList& levels);
};
