#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Raised for a missing file, a file that is not an archive, a wrong password or
// damaged data; the message names the file.
struct ZipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every file the game writes for itself is a small password-protected archive with one
// text entry. Deflate plus the classic zip password scheme, so any standard unzip tool
// that knows the password can open a player's file for support. The archive's container is
// minizip's; the entry's bytes are enciphered and deflated here.
class ZipUtil {
  public:
    // No record of ours comes near this; an entry that says or turns out to be larger is
    // damaged or hostile, and inflating it whole could cost gigabytes at start-up.
    static constexpr uint64_t MAX_ENTRY_SIZE = 16u * 1024u * 1024u;

    // The bytes of the first file entry named entryName (exact match), or an empty array
    // when there is none. Throws ZipError on any failure, including an entry larger than
    // MAX_ENTRY_SIZE or stored with a compression or encryption method we cannot read.
    static std::vector<uint8_t> ReadZipEntry(const std::string& zipPath, const std::string& passWord,
                                             const std::string& entryName);

    // Replaces the archive at zipPath with one whose single entry holds content, through
    // AtomicFile: a failure or a power cut mid-write leaves the previous archive intact.
    // Throws ZipError on failure.
    static void WriteZipFile(const std::string& zipPath, const std::string& passWord,
                             const std::string& entryName, const std::string& content);
};
