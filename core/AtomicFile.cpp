/*
 * Carries out a whole-file replacement as a chain of system calls: a temporary is opened, filled,
 * flushed, closed and renamed over the target, in that order, because the rename must expose only
 * finished bytes. The public Write runs one such pass and repeats it only when the pass reports
 * that its temporary disappeared. The test fault and the commit listener are process-wide state
 * without locks. The name functions at the end undo the naming scheme used when a temporary is
 * made, so the two must change together.
 */
#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Runs after the rename, when the new file is already in place, so a folder that cannot be opened
// or flushed is passed over and the write still counts as done.
void FlushFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, which open would reject.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Looks at the name itself, so a link to a folder does not count as one: the rename would replace
// the link.
bool IsFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string RandomTail() {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Seeded once from the system: two copies of the game started together still draw apart.
    static std::mt19937_64 generator{std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32)};
    // The array holds 62 characters and a closing NUL, so sizeof is 63 and the last index drawn is
    // 61.
    std::uniform_int_distribution<size_t> pick(0, sizeof LETTERS - 2);
    std::string tail(AtomicFile::TEMP_TAIL, 'x');
    for (char& c : tail) c = LETTERS[pick(generator)];
    return tail;
}

AtomicFile::Fault& CurrentFault() {
    static AtomicFile::Fault fault;
    return fault;
}

AtomicFile::CommittedListener& Committed() {
    static AtomicFile::CommittedListener listener;
    return listener;
}

// Vanished is the one outcome worth another pass; Failed ends the write.
enum class Outcome { Done, Failed, Vanished };

Outcome WriteOnce(const std::string& path, std::string_view bytes, bool durable, std::string& reason) {
    const std::string stem = path + std::string(AtomicFile::TEMP_MARK) + ".";
    std::string temp;
    int fd = -1;
    // A name someone else holds (another copy of the game mid-save, a planted link, a folder)
    // is never touched: another name is drawn.
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
        temp = stem + RandomTail();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            reason = "cannot create " + temp + " (" + Reason(errno) + ")";
            return Outcome::Failed;
        }
    }
    if (fd < 0) {
        reason = "cannot create a temporary beside it (every name tried is taken)";
        return Outcome::Failed;
    }

    // Callers build the message before this runs, so closing and unlinking cannot disturb the
    // errno it quotes.
    auto abandon = [&](const std::string& why) {
        ::close(fd);
        ::unlink(temp.c_str());
        reason = why;
        return Outcome::Failed;
    };
    if (CurrentFault() && CurrentFault()(path)) return abandon("cannot write (" + Reason(ENOSPC) + ")");
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing sets no errno, so it is reported as a full disk instead of
        // looping forever.
        if (n <= 0) return abandon("cannot write (" + Reason(n < 0 ? errno : ENOSPC) + ")");
        done += static_cast<size_t>(n);
    }
    if (durable && ::fsync(fd) != 0) return abandon("cannot write (" + Reason(errno) + ")");
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        reason = "cannot write (" + Reason(errno) + ")";
        return Outcome::Failed;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved first because the unlink may overwrite errno.
        const int why = errno;
        ::unlink(temp.c_str());
        reason = "cannot replace the file (" + Reason(why) + ")";
        // Another copy of the game starting on this folder clears staging files it takes for
        // leftovers of a crash; ours was one of them, and writing again is all it takes.
        return why == ENOENT ? Outcome::Vanished : Outcome::Failed;
    }
    if (durable) FlushFolderOf(path);
    return Outcome::Done;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error, bool durable) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = path + ": " + reason;
        return false;
    };
    if (IsFolder(path)) return fail("a folder is in the file's place");
    std::string reason;
    for (int attempt = 0; attempt < 3; ++attempt) {
        switch (WriteOnce(path, bytes, durable, reason)) {
            case Outcome::Done:
                // Scratch writes are not announced.
                if (durable && Committed()) Committed()(path);
                return true;
            case Outcome::Failed:
                return fail(reason);
            case Outcome::Vanished:
                break;
        }
    }
    return fail(reason);
}

bool AtomicFile::Write(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error,
                       bool durable) {
    return Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error,
                 durable);
}

void AtomicFile::SetFaultForTests(Fault fault) { CurrentFault() = std::move(fault); }

void AtomicFile::SetCommittedListener(CommittedListener listener) { Committed() = std::move(listener); }

// Cuts the random tail, then the mark: "save.dat.tmp.aB3xY9" loses seven characters, then ".tmp",
// giving "save.dat". The result is a view into the caller's characters and lives no longer than
// they do. A bare ".tmp" names no target and gives empty.
std::string_view AtomicFile::TargetOfTempName(std::string_view name) {
    const size_t tail = TEMP_TAIL + 1;
    if (name.size() > tail && name[name.size() - tail] == '.' &&
        std::all_of(name.end() - TEMP_TAIL, name.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
        name.remove_suffix(tail);
    if (name.size() <= TEMP_MARK.size() || name.substr(name.size() - TEMP_MARK.size()) != TEMP_MARK)
        return {};
    name.remove_suffix(TEMP_MARK.size());
    return name;
}

bool AtomicFile::IsTempNameOf(std::string_view name, std::string_view target) {
    // Without the empty check, an ordinary name, which yields an empty target, would match an
    // empty one.
    return !target.empty() && TargetOfTempName(name) == target;
}
