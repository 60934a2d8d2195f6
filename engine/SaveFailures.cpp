#include "engine/SaveFailures.h"

#include "engine/Time.h"

namespace engine {

namespace {
struct State {
    SaveFailures::Listener listener;
    bool pending = false;
    bool toldThisScene = false;
    double lastTold = -1;
    int32_t reported = 0;
    int32_t told = 0;
};

State& S() {
    static State state;
    return state;
}

void Tell() {
    auto& s = S();
    s.pending = false;
    s.toldThisScene = true;
    s.lastTold = Time::time();
    ++s.told;
    // A copy: telling may replace the listener (a popup layer built on the spot).
    SaveFailures::Listener listener = s.listener;
    listener();
}
}  // namespace

void SaveFailures::Report() {
    auto& s = S();
    ++s.reported;
    if (s.toldThisScene) return;
    // Still on screen or just gone: the same news again would be noise.
    if (s.lastTold >= 0 && Time::time() - s.lastTold < SaveFailures::QUIET_SECONDS) return;
    if (s.listener) {
        Tell();
    } else {
        s.pending = true;
    }
}

void SaveFailures::SetListener(Listener listener) {
    auto& s = S();
    s.listener = std::move(listener);
    if (s.pending && s.listener) Tell();
}

void SaveFailures::NewScene() { S().toldThisScene = false; }

int32_t SaveFailures::Reported() { return S().reported; }

int32_t SaveFailures::Told() { return S().told; }

void SaveFailures::Reset() { S() = State(); }

}  // namespace engine
