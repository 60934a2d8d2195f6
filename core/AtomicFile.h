#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Replaces a file whole or not at all. The bytes go to a fresh temporary beside it, named
// NAME.tmp.XXXXXX with a new random tail on every write, are pushed to the disk, and the
// temporary is renamed over the file; the folder is flushed after. A crash, a full disk or a
// power cut leaves the old file or the new one, never half of either. The temporary is created
// exclusively and never opened through a link, so whatever sits under a staging name (a link
// planted there, another copy of the game writing the same file) is neither written through
// nor disturbed.
class AtomicFile {
  public:
    // False, with "PATH: reason" in *error (when given), when the file could not be replaced;
    // the previous file is then untouched and no temporary is left behind. durable false skips
    // the flushes (scratch files that are cheap to lose).
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                      bool durable = true);
    static bool Write(const std::string& path, const std::vector<uint8_t>& bytes,
                      std::string* error = nullptr, bool durable = true);

    // Whether fileName is a staging name of target's file name: "TARGET.tmp.XXXXXX" (six
    // letters or digits), or the plain "TARGET.tmp" earlier builds used.
    static bool IsTempNameOf(std::string_view fileName, std::string_view target);
    // The file name a staging name stages, or empty when fileName is not one.
    static std::string_view TargetOfTempName(std::string_view fileName);

    // Tests stand in for a disk that refuses (a root run ignores a read-only folder): while a
    // predicate is set, a write whose path it picks fails as a full disk would, after its
    // temporary was made. Empty restores the disk. Main thread only.
    using Fault = std::function<bool(const std::string& path)>;
    static void SetFaultForTests(Fault fault);

    // Told of every file a durable Write replaced, once the new bytes are in place. Storage that
    // keeps nothing until asked (a browser's) is asked here, so every save is kept at once. An
    // empty listener stops it. Main thread only.
    using CommittedListener = std::function<void(const std::string& path)>;
    static void SetCommittedListener(CommittedListener listener);

    static constexpr std::string_view TEMP_MARK = ".tmp";
    static constexpr size_t TEMP_TAIL = 6;
};
