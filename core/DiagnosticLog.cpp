/*
 * Sends each line to one process-wide sink, or to stderr while that sink is empty; swapping sinks
 * hands back the previous one.
 */
#include "core/DiagnosticLog.h"

#include <iostream>
#include <utility>

namespace {
DiagnosticLog::Sink& CurrentSink() {
    static DiagnosticLog::Sink sink;
    return sink;
}
}  // namespace

void DiagnosticLog::Write(const std::string& line) {
    if (CurrentSink()) {
        CurrentSink()(line);
    } else {
        std::cerr << line << '\n';
    }
}

DiagnosticLog::Sink DiagnosticLog::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}
