#pragma once

#include <string>
#include <vector>

#include "board/TileMap.h"

// Plays a map the designer is drawing in the game, in a second process, so the editor stays as
// it was; closing the game window comes back to the editor. The game runs on a data folder of
// its own ("play" in the designer's), where the map waits as the first level's game in
// progress: the game scene deals it like any level it opens.
class GameLauncher {
  public:
    static constexpr int32_t WORLD = 1;
    static constexpr int32_t LEVEL = 1;

    static std::string PlayFolder();
    // Writes the map as the play folder's game in progress of WORLD / LEVEL. False with the
    // reason when it cannot be written.
    static bool PreparePlay(const TileMap& map, std::string* error);
    // The game's command line for it (without the program itself).
    static std::vector<std::string> PlayArguments(bool headless);
    // The game executable: --game, else "tessera" beside this program (both sit at the top of the build
    // folder).
    static std::string GameExecutable();
    // PreparePlay, then starts the game; false with the reason when either fails. A headless
    // designer runs the game headless and waits for it.
    static bool PlayMap(const TileMap& map, std::string* error);
    // Collects games that have ended, so none lingers as a zombie.
    static void Reap();
};
