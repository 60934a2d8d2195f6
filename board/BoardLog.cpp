#include "board/BoardLog.h"

#include <iostream>
#include <utility>

namespace {
BoardLog::Sink& CurrentSink() {
    static BoardLog::Sink sink;
    return sink;
}
}  // namespace

void BoardLog::Write(const std::string& line) {
    if (CurrentSink()) {
        CurrentSink()(line);
    } else {
        std::cerr << line << '\n';
    }
}

BoardLog::Sink BoardLog::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }
