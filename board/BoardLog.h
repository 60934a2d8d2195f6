#pragma once

#include <functional>
#include <string>

// Diagnostic lines of the board model. They go through the shared DiagnosticLog, which the
// engine points at its developer log; until it does, lines go to stderr.
class BoardLog {
  public:
    using Sink = std::function<void(const std::string& line)>;

    static void Write(const std::string& line);

    // An empty sink restores the stderr default. Returns the sink it replaced.
    static Sink SetSink(Sink sink);
};
