#pragma once

#include <optional>
#include <string>

#include "board/TileMap.h"

// Level-map files of the map generator, kept in one maps folder. The file panel takes a plain
// file name: a name cannot climb out of the folder or point anywhere else.
class MapFiles {
  public:
    // Larger than any map the 28 x 28 grid can hold in 32 layers; a bigger file is not a map.
    static constexpr size_t MAX_MAP_BYTES = 4 * 1024 * 1024;

    // The file name for what the designer typed (trimmed, ".json" added when missing), or
    // nullopt with the reason: empty, path separators, "..", a leading dot, control characters.
    static std::optional<std::string> FileNameFor(const std::string& typed, std::string* error);

    // The folder joined with the name.
    static std::string PathIn(const std::string& folder, const std::string& fileName);

    static bool Exists(const std::string& path);

    // Writes the text beside the path and renames it over the old file only once it is complete,
    // so a failed save never damages the map already there. Creates the folder. Durable writes
    // are pushed to the disk before the rename: a hand-drawn map survives a power cut. Files that
    // are rebuilt from a source anyway (the translator's) skip that wait. False with
    // "PATH: reason" in *error.
    static bool WriteAtomically(const std::string& path, const std::string& text, std::string* error,
                                bool durable = true);

    // Reads a level map for editing: a missing, oversized, malformed or wrongly typed file is
    // refused with "PATH: reason"; a map the game could not play is still accepted.
    static std::optional<TileMap> Load(const std::string& path, std::string* error);
};
