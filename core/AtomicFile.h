#pragma once

#include <functional>
#include <string>
#include <string_view>

// Replaces a file whole or not at all. The bytes go to NAME.tmp beside it, are pushed to the
// disk and the temporary is renamed over the file, so a crash, a full disk or a power cut
// leaves the old file or the new one, never half of either. The temporary is always created
// afresh, never opened through whatever was left under its name: a link planted there cannot
// carry the bytes out of the folder.
class AtomicFile {
  public:
    // False, with "PATH: reason" in *error (when given), when the file could not be replaced;
    // the previous file is then untouched and no temporary is left behind. durable false skips
    // the flushes (scratch files that are cheap to lose).
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                      bool durable = true);

    // Told of every file a durable Write replaced, once the new bytes are in place. Storage that
    // keeps nothing until asked (a browser's) is asked here, so every save is kept at once. An
    // empty listener stops it. Main thread only.
    using CommittedListener = std::function<void(const std::string& path)>;
    static void SetCommittedListener(CommittedListener listener);

    static std::string TempPathFor(const std::string& path) { return path + ".tmp"; }
};
