#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The shipped resources, by name under the resource root: "data/worlds" is
// <root>/data/worlds.json (or .txt). Files are read through SDL_RWops so that an
// Android build reads them from its assets. Names that climb out of the root
// ("..", absolute paths) are refused.
class Resources {
  public:
    static void SetRoot(const std::string& dir);
    static const std::string& Root();

    // The text of a resource, or nullopt with one log line naming it.
    static std::optional<std::string> LoadText(const std::string& name);
    // The bytes of the first existing name + extension (e.g. {".png"} for pictures),
    // or nullopt with one log line.
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& name,
                                                         const std::vector<std::string>& extensions);
    static bool Exists(const std::string& name,
                       const std::vector<std::string>& extensions = {".json", ".txt"});
    // The full path of the first existing name + extension; a name that already ends
    // in an extension is also tried as it stands. nullopt when there is none.
    static std::optional<std::string> ResolvePath(const std::string& name,
                                                  const std::vector<std::string>& extensions);
};

}  // namespace engine
