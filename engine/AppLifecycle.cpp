/*
 * Keeps one process-wide pause flag and a list of listeners, called in subscription order when the
 * flag changes. The flag is set before the calls, so a listener asking Paused sees the new value.
 * A redraw is requested after them.
 */
#include "engine/AppLifecycle.h"

#include <utility>
#include <vector>

#include "engine/Runtime.h"

namespace engine {

namespace {
struct LifecycleState {
    bool paused = false;
    int nextId = 1;
    std::vector<std::pair<int, AppLifecycle::Listener>> listeners;
};

LifecycleState& L() {
    static LifecycleState state;
    return state;
}
}  // namespace

int AppLifecycle::Subscribe(Listener listener) {
    const int id = L().nextId++;
    L().listeners.emplace_back(id, std::move(listener));
    return id;
}

void AppLifecycle::Unsubscribe(int id) {
    std::erase_if(L().listeners, [id](const auto& entry) { return entry.first == id; });
}

void AppLifecycle::SetPaused(bool paused) {
    if (L().paused == paused) return;
    L().paused = paused;
    // A copy: a listener may unsubscribe itself.
    auto listeners = L().listeners;
    // A listener removed during this round is still called from the copy; one added waits for the
    // next change.
    for (auto& entry : listeners) {
        // Not a structured binding: clang 14 (the sanitizer build) cannot capture one.
        auto& listener = entry.second;
        Runtime::Guard("app pause listener", paused ? "pause" : "resume", [&] { listener(paused); });
    }
    Runtime::RequestRedraw();
}

bool AppLifecycle::Paused() { return L().paused; }

void AppLifecycle::Reset() { L() = LifecycleState{}; }

}  // namespace engine
