/*
 * Wakes a signal's waiters from a list moved out first, so one that resets and awaits it again
 * waits anew.
 */
#include "engine/Signal.h"

namespace engine {

void Signal::Fire() {
    if (state_->fired) return;
    state_->fired = true;
    std::vector<detail::Waker> waiters = std::move(state_->waiters);
    state_->waiters.clear();
    for (const auto& w : waiters) w.Wake();
}

void Signal::Awaiter::await_suspend(Routine::Handle routine) const {
    state_->waiters.push_back(detail::Park(routine));
}

}  // namespace engine
