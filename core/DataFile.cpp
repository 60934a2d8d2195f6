/*
 * Reads data files whole under a size cap and opens and feeds an append-only log, refusing
 * whatever is not a regular file. Both openers check the descriptor they hold as well as the name,
 * since the name can change hands between two calls. Reading reports through a status with a
 * reason, while the log side hands back a plain descriptor for the caller to write through and
 * close.
 */
#include "core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string Reason(int error) { return std::strerror(error); }

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

DataFile::Result DataFile::Read(const std::string& path, uint64_t maxBytes) {
    Result result;
    // Non-blocking: a pipe under the name opens at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int why = errno;
        // Absence is an ordinary answer: the result goes back as constructed, with no reason.
        if (why == ENOENT) return result;
        struct stat st;
        // Some kinds, such as a socket, fail at open and never reach the check on the descriptor,
        // so the name is examined here to tell them from a plain file that cannot be opened.
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            result.status = Status::NotAFile;
            result.reason = KindOf(st.st_mode);
        } else {
            result.status = Status::Unreadable;
            result.reason = "cannot open (" + Reason(why) + ")";
        }
        return result;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.status = Status::NotAFile;
        result.reason = KindOf(st.st_mode);
        ::close(fd);
        return result;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        result.status = Status::TooLarge;
        result.reason =
            "a file of " + std::to_string(st.st_size) + " bytes, more than " + std::to_string(maxBytes);
        ::close(fd);
        return result;
    }
    // A file still growing is read only to the cap and one byte past it, to know.
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    char spare[4096];
    while (true) {
        // Once the buffer is full, reads go to the spare block, which finds either the end or
        // growth since the size was taken. With a cap of 12, a file measured at 10 that has grown
        // to 15 gives 10 bytes, then 5 into the spare; 15 exceeds 12 and it is refused.
        char* into = done < bytes.size() ? bytes.data() + done : spare;
        const size_t room = done < bytes.size() ? bytes.size() - done : sizeof spare;
        const ssize_t n = ::read(fd, into, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = Status::Unreadable;
            result.reason = "cannot read (" + Reason(errno) + ")";
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        if (into == spare) bytes.append(spare, static_cast<size_t>(n));
        done += static_cast<size_t>(n);
        if (done > maxBytes) {
            result.status = Status::TooLarge;
            result.reason = "a file of more than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    // A file that shrank while being read ends early; this cuts off the zeros never filled.
    bytes.resize(done);
    result.status = Status::Read;
    result.bytes = std::move(bytes);
    return result;
}

// Returns a descriptor the caller owns, or -1 with the reason in *problem when that is given.
int DataFile::OpenLog(const std::string& path, std::string* problem) {
    auto refuse = [&](const std::string& why) {
        if (problem) *problem = path + ": " + why;
        return -1;
    };
    struct stat st;
    // lstat sees a link as a link, where stat would describe its target. When nothing is there,
    // the open below creates the log.
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // The link only: what it points at is not ours.
            if (::unlink(path.c_str()) != 0)
                return refuse("a link that cannot be removed (" + Reason(errno) + ")");
        } else if (!S_ISREG(st.st_mode)) {
            return refuse(KindOf(st.st_mode) + " is in the log's place; no log is kept");
        } else if (st.st_nlink > 1) {
            // The other names share the bytes: appending would write into a file elsewhere.
            const std::string aside = path + ".linked";
            // The rename keeps the old text under the new name; removing this name is the
            // fallback, and leaves the other names' bytes alone.
            if (::rename(path.c_str(), aside.c_str()) != 0 && ::unlink(path.c_str()) != 0)
                return refuse("a hard link that cannot be set aside (" + Reason(errno) + ")");
        }
    }
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return refuse("cannot open (" + Reason(errno) + ")");
    // Something may have been put in its place between the look and the open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        ::close(fd);
        return refuse("changed while it was opened; no log is kept");
    }
    return fd;
}

// Continues after short writes and interruptions. On false, part of the bytes may already be in
// the file.
bool DataFile::WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
