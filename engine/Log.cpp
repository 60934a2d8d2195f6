/*
 * Sends each line to stderr, to an optional file and to a short in-memory history that Contains
 * and History read. All of it shares one state object, and diagnostics from DiagnosticLog join the
 * same path once routed.
 */
#include "engine/Log.h"

#include <cstdio>
#include <deque>
#include <fstream>

#include "core/DiagnosticLog.h"
#include "engine/DataFolder.h"

namespace engine {

namespace {
constexpr size_t kHistory = 256;

struct LogState {
    std::ofstream file;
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
    // Quiet silences stderr only; the file and history still get the line.
    if (!s.quiet) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    if (s.file.is_open()) {
        s.file << line << '\n';
        // Flushed per line so the file is current if the program dies.
        s.file.flush();
    }
    s.history.push_back(line);
    // The 257th line pushes out the oldest.
    if (s.history.size() > kHistory) s.history.pop_front();
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    if (s.file.is_open()) s.file.close();
    // An empty path just ends file logging.
    if (path.empty()) return;
    // Must precede the open, which would follow a link and append to its target.
    DataFolder::UnlinkIfSymlink(path);
    s.file.open(path, std::ios::out | std::ios::app);
    if (!s.file.is_open()) {
        std::fprintf(stderr, "Log: cannot open %s for writing\n", path.c_str());
    }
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
