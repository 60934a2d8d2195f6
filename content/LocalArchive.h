#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

    // Which of the game's archives a file name is, if any.
    enum class ArchiveKind {
        None,
        Config,
        Worlds,
        Levels,
        InProgress,
        Statistics,
        LastLoss,
        Daily,
        DailyInProgress
    };
    static ArchiveKind KindOf(std::string_view fileName);

    // A half-written copy that a crash mid-save left behind: AtomicFile's NAME.tmp.XXXXXX (or
    // the plain NAME.tmp of earlier builds), NAME being one of our archives, the settings file
    // or the events log.
    static bool IsStagingName(std::string_view fileName);
    // NAME.damaged or NAME.damaged.N.
    static bool IsDamagedCopyName(std::string_view fileName);

    // Deletes the stale staging files of the data folder: only regular files whose names
    // follow our own pattern. Run at start-up, before anything is written. Answers how many.
    static int32_t RemoveStaleStaging();

    // At most this many damaged copies of one file are kept.
    static constexpr int32_t MAX_DAMAGED_COPIES = 5;

    static std::string PathOf(const std::string& fileName);
    static bool Exists(const std::string& fileName);

    // The entry's text. Throws ZipError, or std::runtime_error for an empty entry.
    static std::string ReadText(const std::string& path);

    // Writes text as the one entry of a fresh archive, replacing the file atomically.
    // False, with a log line naming the file, when it cannot be written, and false without
    // one when the file is damaged and its bytes could not be kept (see SetAside).
    static bool WriteText(const std::string& fileName, const std::string& text);

    // Keeps the damaged file's bytes under the first name not yet taken of NAME.damaged,
    // NAME.damaged.1, ... (MAX_DAMAGED_COPIES in all; with every one taken, the oldest copy
    // makes room), so a fallback written in its place destroys nothing. Logs one line with
    // the reason. When the bytes cannot be kept, the file is never written over for the rest
    // of the run (the game plays on from memory) and false is answered.
    static bool SetAside(const std::string& path, const std::string& reason);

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
