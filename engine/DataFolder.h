#pragma once

#include <string>

namespace engine {

// The persistent data folder of the player's files (settings, archives, the log).
// The game uses $XDG_DATA_HOME/tessera (~/.local/share/tessera) unless told otherwise
// (--data-dir); tests point it at a temporary folder.
class DataFolder {
  public:
    // $XDG_DATA_HOME/tessera, else $HOME/.local/share/tessera. Files an earlier build
    // kept in SDL's preference folder (.../Tessera/Tessera) move there on first use.
    static std::string DefaultPath();
    // The same from given variables (empty: unset); empty when neither gives a folder.
    static std::string DefaultPathFrom(const std::string& xdgDataHome, const std::string& home);
    // Creates the folder when it is missing; false (and a log line) when it cannot.
    static bool Set(const std::string& path);
    // The folder, without a trailing separator.
    static const std::string& Path();
    static std::string Join(const std::string& fileName);
    // False until Set is called or Path resolves the default.
    static bool IsResolved();
    // Back to the default folder, resolved on next use.
    static void Reset();
};

}  // namespace engine
