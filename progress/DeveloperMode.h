#pragma once

// --dev for the whole run: developer aids in every scene (save, load, instant win; locked levels
// open). A plain flag below the scenes, so the level choice and the game read the same one.
namespace DeveloperMode {
inline bool on = false;
}
