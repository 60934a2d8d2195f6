#pragma once

#include <string>
#include <vector>

namespace engine {

// The developer log: one line per call, to stderr and, once a file is set, appended to it.
class Log {
  public:
    static void Write(const std::string& line);
    // A line of what the game did (a tap on a theme, an undo played back), for whoever reads the
    // log file afterwards: to the file and the history, never onto the player's terminal.
    static void Detail(const std::string& line);
    // Appends from now on to `path` (the game passes DataFolder::Join("log.txt")); an empty path stops it.
    // Only a regular file of its own is appended to: a link under the name is removed, a hard link
    // set aside as PATH.linked, and under anything else (a pipe, a folder) no log is kept. A log
    // past 4 MB becomes PATH.old and a new one starts.
    static void SetFile(const std::string& path);
    // Keeps stderr clean in test runs; the file and the history still get every line.
    static void SetQuiet(bool quiet);
    // Makes the lines of the code below the engine (board model, shared helpers) land here too;
    // with false they go back to plain stderr.
    static void RouteDiagnostics(bool route = true);
    // The most recent lines (at most 256), oldest first, so tests can assert on diagnostics.
    static std::vector<std::string> History();
    static void ClearHistory();
    // True when some line of the history contains `fragment`.
    static bool Contains(const std::string& fragment);
};

}  // namespace engine
