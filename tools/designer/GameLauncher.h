#pragma once

#include <string>
#include <vector>

// Starts the game in a second process on a map the designer is drawing, so the editor stays as
// it was while the designer plays; closing the game window comes back to the editor.
class GameLauncher {
  public:
    // The game's command line for playing the map file (without the program itself).
    static std::vector<std::string> PlayArguments(const std::string& mapPath);
    // The game executable: --game, else "tessera" beside this program or in the build tree.
    static std::string GameExecutable();
    // False with the reason when the game cannot be started.
    static bool PlayMap(const std::string& mapPath, std::string* error);
    // Collects games that have ended, so none lingers as a zombie.
    static void Reap();
};
