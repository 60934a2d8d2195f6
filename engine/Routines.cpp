/*
 * Runs chains of coroutines in steps and decides when each may go on. Start puts the outermost
 * handle in a shared RoutineState and calls Drive, which resumes the innermost frame until the
 * chain suspends or ends. Awaiters record the kind of wait in that state through Suspend; StepAll
 * later tests it with WaitOver and drives again, while a parked routine goes on through its Waker.
 * Ended states stay listed until Compact runs with no pass under way.
 */
#include "engine/Routines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {

namespace detail {

enum class WaitKind { None, Frame, Seconds, Until, Woken };

// One state serves a whole chain: top is the outermost frame, leaf the one to resume next.
// Promises hold it as a raw pointer, while wakers lock a weak reference before touching it.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    NodeRef owner;
    // Tells a routine started without an owner from one whose owner reference now yields null;
    // OwnerGone must end only the second.
    bool owned = false;
    Routine::Handle top;
    Routine::Handle leaf;
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;
    double deadline = 0;
    std::function<bool()> until;
    // Counts suspensions, so a waker from an earlier wait cannot resume a later one.
    uint64_t waitId = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

}  // namespace detail

using detail::RoutineState;
using detail::WaitKind;

namespace {
std::vector<std::shared_ptr<RoutineState>>& All() {
    static std::vector<std::shared_ptr<RoutineState>> all;
    return all;
}
// A count, not a flag, because Start or Wake may run inside StepAll: the inner scope takes it from
// 1 to 2 and back to 1, so the inner Compact still leaves the list alone.
int gStepping = 0;

// Finished routines leave the list only when no pass over it is under way.
struct SteppingScope {
    SteppingScope() { ++gStepping; }
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;
    ~SteppingScope() { --gStepping; }
};

RoutineState* StateOf(Routine::Handle h) { return h.promise().state; }

void Suspend(Routine::Handle h, WaitKind kind) {
    RoutineState* s = StateOf(h);
    s->leaf = h;
    s->wait = kind;
    s->waitFrame = Time::frameCount();
    ++s->waitId;
}

void DestroyFrames(RoutineState& s) {
    s.stopped = true;
    s.wait = WaitKind::None;
    s.until = nullptr;
    if (s.top) {
        // Emptied before the destroy, so that a second call, even from a destructor in the dying
        // frame, finds no handle to destroy again.
        auto top = std::exchange(s.top, {});
        s.leaf = {};
        top.destroy();
    }
}

bool OwnerGone(const RoutineState& s) {
    if (!s.owned) return false;
    Node* n = s.owner.Get();
    return !n || n->IsDestroyed();
}

// Resumes the innermost routine of the chain; when it ends, its parent goes on in
// the same loop, so a long chain never deepens the stack.
void Drive(RoutineState& s) {
    s.running = true;
    s.wait = WaitKind::None;
    s.until = nullptr;
    Routine::Handle h = s.leaf;
    h.resume();
    // A finished child hands over to its parent; a frame that suspended again is not done and ends
    // the loop. If C, awaited by B, awaited by A, finishes, B resumes, and if B finishes too, A
    // resumes in the same step.
    while (h.done() && !s.stopped) {
        Routine::Handle parent = h.promise().parent;
        if (!parent) break;
        h = parent;
        s.leaf = h;
        h.resume();
    }
    s.running = false;
    // A stop made while the routine ran only set the flag. The frames can go now that resume() has
    // returned.
    if (s.stopped) {
        DestroyFrames(s);
        return;
    }
    if (s.top.done()) {
        // The promise lives in the frame, so the error is copied out before the frame is
        // destroyed. Reporting comes last because ReportError may throw.
        std::exception_ptr error = s.top.promise().error;
        s.finished = true;
        DestroyFrames(s);
        if (error) Runtime::ReportError("Routine failed", error);
    }
}

bool WaitOver(RoutineState& s, int64_t frame) {
    switch (s.wait) {
        case WaitKind::Frame:
            // A wait begun on frame 10 is over on frame 11 at the earliest, so a routine cannot
            // pass two frame waits in one pass.
            return frame > s.waitFrame;
        case WaitKind::Seconds:
            return frame > s.waitFrame && Time::time() + TIME_EPSILON >= s.deadline;
        case WaitKind::Until: {
            if (frame <= s.waitFrame || !s.until) return false;
            // A copy: the predicate may stop its own routine, which drops s.until.
            std::function<bool()> predicate = s.until;
            return predicate();
        }
        // No pass ends these: a parked routine needs its Waker, and None means that it is running
        // or has ended.
        case WaitKind::Woken:
        case WaitKind::None:
            return false;
    }
    return false;
}

void Compact() {
    if (gStepping > 0) return;
    auto& all = All();
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& s) { return s->stopped || s->finished; }),
              all.end());
}
}  // namespace

bool Routine::ChildAwaiter::await_ready() const noexcept { return !child_ || child_.done(); }

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* s = StateOf(parent);
    auto& cp = child_.promise();
    cp.parent = parent;
    cp.state = s;
    // Returning true leaves the parent suspended without starting the child, so control goes back
    // to Drive, which destroys the chain.
    if (s->stopped) {
        s->leaf = parent;
        return true;
    }
    s->leaf = child_;
    child_.resume();
    // The child ended without waiting, so false lets the parent carry on at once. Otherwise the
    // parent stays suspended, and Drive reaches it later through the parent link set above.
    if (child_.done() && !s->stopped) {
        s->leaf = parent;
        return false;
    }
    return true;
}

void Routine::ChildAwaiter::await_resume() const {
    // A child's exception surfaces in its parent at the await. If nobody catches it, it climbs to
    // the top routine, where Drive reports it.
    if (child_ && child_.promise().error) std::rethrow_exception(child_.promise().error);
}

bool NextFrame::await_ready() const noexcept { return false; }
void NextFrame::await_suspend(Routine::Handle routine) const { Suspend(routine, WaitKind::Frame); }

bool WaitSeconds::await_ready() const noexcept { return false; }
void WaitSeconds::await_suspend(Routine::Handle routine) const {
    // Zero or negative seconds still wait one frame: on frame 7 the routine resumes on frame 8.
    // The deadline set below is then ignored by WaitOver.
    Suspend(routine, seconds_ > 0 ? WaitKind::Seconds : WaitKind::Frame);
    StateOf(routine)->deadline = Time::time() + seconds_;
}

bool WaitFrameDuration::await_ready() const noexcept { return false; }
void WaitFrameDuration::await_suspend(Routine::Handle routine) const {
    const double seconds = Time::deltaTime();
    Suspend(routine, seconds > 0 ? WaitKind::Seconds : WaitKind::Frame);
    StateOf(routine)->deadline = Time::time() + seconds;
}

bool WaitUntil::await_suspend(Routine::Handle routine) {
    RoutineState* s = StateOf(routine);
    // Tested here rather than in await_ready so that a stop from inside the predicate still ends the step.
    if (!s->stopped && (!predicate_ || predicate_())) {
        // When the predicate stopped its own routine, fall through and suspend, even if it
        // returned true; Drive then sees the flag and destroys the frames.
        if (!s->stopped) return false;
    }
    Suspend(routine, WaitKind::Until);
    s->until = std::move(predicate_);
    return true;
}

namespace detail {

Waker Park(Routine::Handle routine) {
    RoutineState* s = StateOf(routine);
    Suspend(routine, WaitKind::Woken);
    Waker waker;
    waker.state_ = s->weak_from_this();
    // Read after Suspend, which has just raised the id. A waker holding 3 does nothing once the
    // routine has suspended again and the id is 4.
    waker.wait_ = s->waitId;
    return waker;
}

void Waker::Wake() const {
    std::shared_ptr<RoutineState> s = state_.lock();
    if (!s || s->stopped || s->finished || s->running) return;
    if (s->wait != WaitKind::Woken || s->waitId != wait_) return;
    if (OwnerGone(*s)) {
        DestroyFrames(*s);
    } else {
        // The routine resumes inside the caller's own call, without waiting for the next StepAll.
        SteppingScope scope;
        Drive(*s);
    }
    Compact();
}

}  // namespace detail

void RoutineHandle::Stop() {
    auto s = state_.lock();
    if (!s || s->stopped || s->finished) return;
    if (s->running) {
        // The routine stops itself: its frame is still on the stack, so it ends at its next wait.
        s->stopped = true;
        return;
    }
    DestroyFrames(*s);
    Compact();
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->finished;
}

RoutineHandle Routines::Start(Routine routine, Node* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>();
    state->owned = owner != nullptr;
    if (owner) state->owner = owner->Ref();
    state->top = h;
    state->leaf = h;
    h.promise().state = state.get();
    // An owner already destroyed means the body never runs; the returned handle reports the
    // routine as not running.
    if (OwnerGone(*state)) {
        DestroyFrames(*state);
        return RoutineHandle(state);
    }
    // Listed before its first step, so StopOwnedBy and StopAll can find it even while that step
    // runs.
    All().push_back(state);
    RoutineHandle handle(state);
    {
        SteppingScope scope;
        Drive(*state);
    }
    Compact();
    return handle;
}

void Routines::StepAll() {
    const int64_t frame = Time::frameCount();
    {
        SteppingScope scope;
        // Routines started during this pass ran inline already; they wait for a later frame.
        const size_t count = All().size();
        for (size_t i = 0; i < count; ++i) {
            // A copy of the pointer: a routine started during this step may grow the list and move
            // its elements.
            std::shared_ptr<RoutineState> s = All()[i];
            if (s->stopped || s->finished) continue;
            if (OwnerGone(*s)) {
                DestroyFrames(*s);
                continue;
            }
            bool over = false;
            try {
                over = WaitOver(*s, frame);
            } catch (...) {
                DestroyFrames(*s);
                Runtime::ReportError("Routine wait condition failed", std::current_exception());
                continue;
            }
            // Checked again because the predicate may have stopped this routine, whose frames are
            // then already destroyed.
            if (over && !s->stopped && !s->finished) Drive(*s);
        }
    }
    Compact();
}

void Routines::StopOwnedBy(const Node* owner) {
    // Indexed with the size read anew each time, since destroying a frame runs destructors that
    // may change the list.
    for (size_t i = 0; i < All().size(); ++i) {
        std::shared_ptr<RoutineState> s = All()[i];
        if (!s->owned || s->stopped || s->finished || s->owner.Get() != owner) continue;
        if (s->running) {
            s->stopped = true;
        } else {
            DestroyFrames(*s);
        }
    }
    Compact();
}

void Routines::StopAll() {
    for (size_t i = 0; i < All().size(); ++i) {
        std::shared_ptr<RoutineState> s = All()[i];
        if (s->running) {
            s->stopped = true;
        } else {
            DestroyFrames(*s);
        }
    }
    Compact();
}

size_t Routines::Count() {
    return static_cast<size_t>(
        std::count_if(All().begin(), All().end(), [](const auto& s) { return !s->stopped && !s->finished; }));
}

bool Routines::AnyWaitingOnFrames() {
    return std::any_of(All().begin(), All().end(), [](const auto& s) {
        // A condition is tested once per frame, so it needs frames as much as a frame wait does.
        // Parked routines do not count, as no frame would resume them.
        return !s->stopped && !s->finished && (s->wait == WaitKind::Frame || s->wait == WaitKind::Until);
    });
}

double Routines::NextDeadline() {
    double next = -1;
    for (const auto& s : All()) {
        if (s->stopped || s->finished || s->wait != WaitKind::Seconds) continue;
        // The negative start value means nothing found yet: deadlines 4.5 and 3.0 give 3.0.
        if (next < 0 || s->deadline < next) next = s->deadline;
    }
    return next;
}

}  // namespace engine
