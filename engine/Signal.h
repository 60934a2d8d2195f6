#pragma once

#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

// Something that happens once and that routines can wait for: a popup closing, a
// level loaded. Copies share one state, so an owner can hand out its signal by value:
//   co_await popup->Closed();
// Firing resumes every waiting routine at once, in the order they began to wait; a
// routine that awaits a signal already fired goes on without waiting.
class Signal {
    struct State {
        bool fired = false;
        std::vector<detail::Waker> waiters;
    };

  public:
    Signal() : state_(std::make_shared<State>()) {}

    void Fire();
    bool Fired() const { return state_->fired; }
    // Arms it again for the next time (a popup opened a second time).
    void Reset() { state_->fired = false; }

    class Awaiter {
      public:
        explicit Awaiter(std::shared_ptr<State> state) : state_(std::move(state)) {}
        bool await_ready() const noexcept { return state_->fired; }
        void await_suspend(Routine::Handle routine) const;
        void await_resume() const noexcept {}

      private:
        std::shared_ptr<State> state_;
    };
    Awaiter operator co_await() const { return Awaiter(state_); }

  private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
