#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

std::string Reason(int error) { return std::strerror(error); }

void FlushFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

AtomicFile::CommittedListener& Committed() {
    static AtomicFile::CommittedListener listener;
    return listener;
}

}  // namespace

void AtomicFile::SetCommittedListener(CommittedListener listener) { Committed() = std::move(listener); }

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error, bool durable) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = path + ": " + reason;
        return false;
    };
    if (IsFolder(path)) return fail("a folder is in the file's place");
    const std::string temp = TempPathFor(path);
    // A copy left by an interrupted write, or a link someone put there: only the name goes.
    struct stat st;
    if (::lstat(temp.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return fail("a folder is in the place of " + temp);
        if (::unlink(temp.c_str()) != 0) return fail("cannot remove " + temp + " (" + Reason(errno) + ")");
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temp + " (" + Reason(errno) + ")");

    auto abandon = [&](const std::string& reason) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(reason);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon("cannot write (" + Reason(n < 0 ? errno : ENOSPC) + ")");
        done += static_cast<size_t>(n);
    }
    if (durable && ::fsync(fd) != 0) return abandon("cannot write (" + Reason(errno) + ")");
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail("cannot write (" + Reason(errno) + ")");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int why = errno;
        ::unlink(temp.c_str());
        return fail("cannot replace the file (" + Reason(why) + ")");
    }
    if (durable) {
        FlushFolderOf(path);
        if (Committed()) Committed()(path);
    }
    return true;
}
