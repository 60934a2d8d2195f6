#pragma once

#include <functional>
#include <string>

// Diagnostic lines of the code below the engine (the board model, the shared helpers). That
// code must not know the engine, so the engine plugs its developer log in here; until it
// does (tools, plain unit tests), lines go to stderr.
class DiagnosticLog {
  public:
    using Sink = std::function<void(const std::string& line)>;

    static void Write(const std::string& line);

    // An empty sink restores the stderr default. Returns the sink it replaced.
    static Sink SetSink(Sink sink);
};
