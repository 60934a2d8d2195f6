#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Coroutine.h"
#include "engine/RoutineHandle.h"

namespace engine {

namespace detail {
struct RoutineState;
}

// A resumable routine: a C++20 coroutine that the engine steps once per frame.
// It does nothing until it is started (Routines::Start, Component::StartRoutine)
// or awaited by another routine (co_await Child()), which runs it inline until its
// first wait, so chains of routines keep the stack flat.
// Our compiler has coroutine bugs that shape how routines are written: see
// "g++ 12 and coroutines" in engine/README.md before writing one.
class Routine {
  public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        coro::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine starts it inline; the awaiting routine goes on when it ends,
    // and an exception that escaped it is rethrown in the awaiting routine.
    class ChildAwaiter {
      public:
        explicit ChildAwaiter(Handle child) : child_(child) {}
        bool await_ready() const noexcept;
        bool await_suspend(Handle parent);
        void await_resume() const;

      private:
        Handle child_;
    };
    ChildAwaiter operator co_await() & { return ChildAwaiter(handle_); }
    ChildAwaiter operator co_await() && { return ChildAwaiter(handle_); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

// Resumes on the next frame.
class NextFrame {
  public:
    NextFrame() {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame at which the clock has advanced by at least `seconds`
// since the wait began (0.1 s at 60 frames per second: the sixth frame, or the
// seventh when frame times jitter). A wait of zero or less lasts one frame.
class WaitSeconds {
  public:
    explicit WaitSeconds(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}

  private:
    double seconds_;
};

// A timed wait as long as the previous frame: the game's "wait one frame".
class WaitFrameDuration {
  public:
    WaitFrameDuration() {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Goes on at once when the predicate already holds, otherwise tests it once per frame.
// Name a lambda that captures strings or containers before awaiting (engine/README.md).
class WaitUntil {
  public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}

  private:
    std::function<bool()> predicate_;
};

namespace detail {

// Wakes one routine parked on something that is not the clock (a tween ending, a
// signal firing). Waking resumes it at once, inside the caller's frame, so it sees
// the state the event left; a stale waker (the routine stopped, or already woken and
// waiting on something else) does nothing.
class Waker {
  public:
    Waker() = default;
    void Wake() const;

  private:
    friend Waker Park(Routine::Handle routine);
    std::weak_ptr<RoutineState> state_;
    uint64_t wait_ = 0;
};

// Suspends the routine until its waker wakes it.
Waker Park(Routine::Handle routine);

}  // namespace detail

}  // namespace engine
