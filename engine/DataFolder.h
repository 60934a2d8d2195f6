#pragma once

#include <string>

namespace engine {

// The persistent data folder of the player's files (settings, archives, the log).
// The game sets the platform's per-user preference folder unless told otherwise
// (--data-dir); unset, it is the desktop's per-user data folder (XDG_DATA_HOME or
// ~/.local/share, then Tessera/Tessera). Tests point it at a temporary folder.
class DataFolder {
  public:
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
