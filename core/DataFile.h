#pragma once

#include <cstdint>
#include <string>

// Reading and appending to the files of the player's data folder, where anything may lie under
// one of our names: a named pipe that would hold an open() for ever, a device, a folder, a link,
// a hard link to a file elsewhere, a file of gigabytes. Every open here is non-blocking, and only
// a regular file of a sane size is read or appended to.
class DataFile {
  public:
    enum class Status {
        Read,       // bytes hold the whole file
        Missing,    // nothing under the name
        NotAFile,   // a pipe, a device, a folder, a socket (or a link to one)
        TooLarge,   // larger than the caller's cap: damaged, not read
        Unreadable  // it is a file, but reading it failed
    };
    struct Result {
        Status status = Status::Missing;
        std::string bytes;
        // Why it was not read, for a log line (empty when read).
        std::string reason;
        bool ok() const { return status == Status::Read; }
    };

    // The whole file, when it is a regular file (a link to one is followed: reading through it
    // carries nothing out) of at most maxBytes.
    static Result Read(const std::string& path, uint64_t maxBytes);

    // A descriptor for appending to the log at path, or -1 with the reason in *problem. A link
    // under the name is removed (the link only) and a hard link, which would carry every line to
    // a file outside the folder, is set aside as PATH.linked so a new log starts; anything else
    // that is not a regular file refuses. The caller closes the descriptor.
    static int OpenLog(const std::string& path, std::string* problem = nullptr);

    // Writes the whole of bytes to fd, retrying short writes; false on failure.
    static bool WriteAll(int fd, const std::string& bytes);
};
