#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The shipped resources, by name under the resource root: "data/worlds" is
// <root>/data/worlds.json (or .txt). Names that climb out of the root ("..",
// absolute paths) are refused. Plain files are read unless the platform layer installs
// its own reader (the game reads through SDL, so an Android build reads its assets).
class Resources {
  public:
    struct FileReader {
        std::function<bool(const std::string& path)> exists;
        // The whole file, or nullopt with the reason in *error.
        std::function<std::optional<std::vector<uint8_t>>(const std::string& path, std::string* error)> read;
    };
    // Empty functions go back to plain files.
    static void SetFileReader(FileReader reader);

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

    // Resources that come after the start: a browser page starts the game on what a new player
    // needs and fetches the rest (other themes' pictures, the fallback fonts) in the background.
    // The platform names the files on their way (paths under the root, extensions included);
    // until it says they are all there, Arriving answers true for them, so a caller waits (the
    // loading bar, a theme change) instead of taking a missing piece for a broken one.
    static void ExpectLater(std::vector<std::string> paths);
    static bool Arriving(const std::string& name, const std::vector<std::string>& extensions);
    // Any file at all still on its way.
    static bool Arriving();
    // Everything named has arrived: the list is forgotten and the arrival listeners run, in the
    // order they were added (caches that remembered a piece as missing look again).
    static void AllArrived();
    static void OnArrival(std::function<void()> listener);
};

}  // namespace engine
