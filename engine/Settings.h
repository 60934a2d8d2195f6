#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The key-value settings store: integers and strings by key, kept in memory and
// written by Save() as "settings.json" in the data folder (temporary file, flush,
// rename, so a crash never leaves half a file). It loads itself on first use and
// again when the data folder changes. A damaged file counts as empty: defaults, one log line,
// and the file is kept as settings.json.damaged (or .damaged.1 ... .4 when that is taken);
// when no name is free it stays where it is and Save refuses to write over it. A pipe, a device
// or a folder under the name is never read (defaults).
class Settings {
  public:
    // A real settings file is a few hundred bytes; one larger than this is damaged (kept aside
    // as above, defaults), never read whole at start-up nor rewritten whole at every save.
    static constexpr uint64_t MAX_FILE_BYTES = 1024 * 1024;

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // False, with a log line, when the file cannot be written; the old file then stays. False
    // without one while a damaged file that could not be kept aside is still there.
    static bool Save();
    // Rereads the file, dropping unsaved changes.
    static void Load();
};

}  // namespace engine
