#include "engine/Log.h"

#include <unistd.h>

#include <cstdio>
#include <deque>

#include "core/DataFile.h"
#include "core/DiagnosticLog.h"

namespace engine {

namespace {
constexpr size_t kHistory = 256;

// A log past this size at start-up is moved to log.txt.old (replacing the one before), so the
// folder holds at most two of them however long the player keeps playing.
constexpr off_t kRotateBytes = 4 * 1024 * 1024;

struct LogState {
    int file = -1;
    std::deque<std::string> history;
    bool quiet = false;
};

// Built on first call, so logging works even during static initialisation.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(const std::string& line) {
    auto& s = State();
    if (!s.quiet) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    Detail(line);
}

void Log::Detail(const std::string& line) {
    auto& s = State();
    if (s.file >= 0) DataFile::WriteAll(s.file, line + '\n');
    s.history.push_back(line);
    if (s.history.size() > kHistory) s.history.pop_front();
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
    if (path.empty()) return;
    std::string problem;
    s.file = DataFile::OpenLog(path, &problem);
    if (s.file >= 0 && ::lseek(s.file, 0, SEEK_END) > kRotateBytes) {
        ::close(s.file);
        const std::string old = path + ".old";
        std::rename(path.c_str(), old.c_str());
        s.file = DataFile::OpenLog(path, &problem);
    }
    // A log that cannot be opened is simply not kept; the game plays on.
    if (s.file < 0) std::fprintf(stderr, "Log: %s\n", problem.c_str());
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

void Log::RouteDiagnostics(bool route) {
    if (route) {
        DiagnosticLog::SetSink([](const std::string& line) { Log::Write(line); });
    } else {
        DiagnosticLog::SetSink({});
    }
}

std::vector<std::string> Log::History() {
    const auto& h = State().history;
    return {h.begin(), h.end()};
}

void Log::ClearHistory() { State().history.clear(); }

bool Log::Contains(const std::string& fragment) {
    for (const auto& line : State().history) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
