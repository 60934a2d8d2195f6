#pragma once

#include <string>

namespace engine {

// The key-value settings store: integers and strings by key, kept in memory and
// written by Save() as "settings.json" in the data folder (temporary file, flush,
// rename, so a crash never leaves half a file). It loads itself on first use and
// again when the data folder changes. A damaged file counts as empty: defaults, one log line.
class Settings {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // False, with a log line, when the file cannot be written; the old file then stays.
    static bool Save();
    // Rereads the file, dropping unsaved changes.
    static void Load();
};

}  // namespace engine
