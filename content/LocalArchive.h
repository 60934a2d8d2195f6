#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Json.h"

// The player's files: one password-protected archive per record, entry "RAW" holding the
// record's JSON, directly in the persistent data folder. Reads and writes here never throw;
// a failure becomes one developer-log line and a none or false answer.
class LocalArchive {
  public:
    // How a reader treats a file that exists but cannot be read.
    enum class OnDamage {
        Drop,     // just counts as absent (a game in progress: the level starts afresh)
        SetAside  // kept as NAME.damaged before a fallback overwrites it (progress lives there)
    };

    static std::string PathOf(const std::string& fileName);
    static bool Exists(const std::string& fileName);

    // The entry's text. Throws ZipError, or std::runtime_error for an empty entry.
    static std::string ReadText(const std::string& path);

    // Writes text as the one entry of a fresh archive, replacing the file atomically.
    // False, with a log line naming the file, when it cannot be written.
    static bool WriteText(const std::string& fileName, const std::string& text);

    // Renames the file to NAME.damaged, replacing an older one, so a fallback written in
    // its place destroys nothing; logs one line with the reason.
    static void SetAside(const std::string& path, const std::string& reason);

    // Reads and parses a record: null when the file is absent or unreadable.
    template <typename T>
    static std::unique_ptr<T> Load(const std::string& fileName, OnDamage onDamage) {
        return LoadPath<T>(PathOf(fileName), onDamage);
    }

    template <typename T>
    static std::unique_ptr<T> LoadPath(const std::string& path, OnDamage onDamage) {
        if (!FileExists(path)) return nullptr;
        std::string problem;
        std::optional<T> record;
        try {
            record = JsonRecord::FromJsonText<T>(ReadText(path), &problem);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (!record) {
            Unreadable(path, problem, onDamage);
            return nullptr;
        }
        return std::make_unique<T>(std::move(*record));
    }

    template <typename T>
    static bool Save(const std::string& fileName, const T& record) {
        return WriteText(fileName, JsonRecord::ToJsonText(record));
    }

    static bool FileExists(const std::string& path);
    static void Unreadable(const std::string& path, const std::string& reason, OnDamage onDamage);
};
