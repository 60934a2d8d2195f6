#pragma once

#include <memory>

namespace engine {

namespace detail {
struct RoutineState;
}

// Names one started routine. Stop() destroys its coroutine frame (at once, or at
// its next wait when it stops itself), so no step of it runs afterwards.
class RoutineHandle {
  public:
    RoutineHandle() = default;

    void Stop();
    // True until the routine has finished, failed or been stopped.
    bool IsRunning() const;

  private:
    friend class Routines;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace engine
