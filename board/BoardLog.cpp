/*
 * Passes board log lines and sink changes straight on to the shared DiagnosticLog.
 */
#include "board/BoardLog.h"

#include <utility>

#include "core/DiagnosticLog.h"

void BoardLog::Write(const std::string& line) { DiagnosticLog::Write(line); }

BoardLog::Sink BoardLog::SetSink(Sink sink) { return DiagnosticLog::SetSink(std::move(sink)); }
