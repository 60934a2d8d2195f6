#pragma once

#include <cstdint>
#include <string>

class PlayerProgress;

// Opening a level as a level choice in the menus does: the world and level become
// the progress's selection and the level's game in progress is made sure of (a prepared one is
// written from the level map when none can be read).
class GameSelection {
  public:
    // What of the progress a level needs, for a run that starts straight in the game
    // scene: the player's record and themes, the worlds with their saved unlocks. Does
    // nothing when the start-up scene has loaded them already.
    static void EnsureProgressLoaded(PlayerProgress& playerProgress);

    // False, with a one-line reason for the player or the command line, when the world or
    // the level does not exist or is still locked; the selection is then unchanged.
    // With openLocked (the developer aids) a locked world or level opens too, locks unchanged.
    static bool SelectLevel(PlayerProgress& playerProgress, int32_t worldID, int32_t levelID,
                            std::string* error, bool openLocked = false);

    // The furthest level the player has reached (the record's world and level), or the first
    // level of the first world for a new player.
    static bool SelectFurthestLevel(PlayerProgress& playerProgress, std::string* error);
};
