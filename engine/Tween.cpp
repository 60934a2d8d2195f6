/*
 * Runs time-based animations and timers from one shared list of records. The factories capture
 * start values in a step function and pass it to Make, which lists a new record; a Tween is only a
 * handle, so dropping it does not stop the animation. UpdateAll works out a live record's progress
 * from the clock, applies the eased value, and at the end runs the callback and wakes waiting
 * routines. Kill ends a record early through the same helpers, and ended records stay listed until
 * UpdateAll sweeps them. Sequence awaits one tween after another in a routine.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Motion.h"
#include "engine/Node.h"
#include "engine/Routines.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {

namespace detail {

// Shared by the list, the handles and the awaiters. It goes from active to inactive once and is
// not revived.
struct TweenState {
    NodeRef node;
    // Set when the tween was made with a node; only then does losing the node end it.
    bool owned = false;
    // Clock time at creation. Progress counts from start + delay, so SetDelay still works after
    // Make has listed the tween.
    double start = 0;
    float delay = 0;
    float duration = 0;
    Ease ease = Ease::Default;
    std::function<void(float)> step;
    std::function<void()> onComplete;
    // Routines awaiting this tween.
    std::vector<Waker> waiters;
    bool active = true;
};

}  // namespace detail

using detail::TweenState;

namespace {
std::vector<std::shared_ptr<TweenState>>& All() {
    static std::vector<std::shared_ptr<TweenState>> all;
    return all;
}
bool gUpdating = false;

std::string Where(const TweenState& s) {
    Node* n = s.node.Get();
    return n ? n->name : std::string("tween");
}

bool NodeGone(const TweenState& s) {
    if (!s.owned) return false;
    Node* n = s.node.Get();
    return !n || n->IsDestroyed();
}

// Takes linear progress from 0 to 1 and eases it here, so step functions receive the eased value.
// Delay timers have no step and return at once.
void Apply(TweenState& s, float t) {
    if (!s.step) return;
    const float eased = Evaluate(s.ease, t);
    Runtime::Guard("Tween", Where(s), [&] { s.step(eased); });
}

// The tween is over, however it ended: whoever awaits it goes on now.
void WakeWaiters(TweenState& s) {
    // The list is emptied before the first Wake, so a second call, as when Kill follows Complete,
    // wakes nobody twice.
    std::vector<detail::Waker> waiters = std::move(s.waiters);
    s.waiters.clear();
    for (const auto& w : waiters) w.Wake();
}

void Complete(TweenState& s) {
    // Inactive comes first: a callback that kills its own tween then finds nothing to do. The
    // callback is moved out so it runs once, and it runs before the waiters wake.
    s.active = false;
    if (auto callback = std::move(s.onComplete)) {
        s.onComplete = nullptr;
        Runtime::Guard("Tween completion", Where(s), [&] { callback(); });
    }
    WakeWaiters(s);
}

// Brings the turn into the range above -180 up to 180. From 350 to 10, fmod gives -340, and adding
// 360 makes it 20; an exact half turn comes out as +180.
float ShortestTurn(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    return delta;
}
}  // namespace

// A null node is allowed and gives a tween tied to nothing. A negative duration becomes 0, which
// finishes at the first update after the delay. No value is applied until UpdateAll reaches the
// record.
Tween Tween::Make(Node* node, float duration, Ease ease, std::function<void(float)> step) {
    auto s = std::make_shared<TweenState>();
    s->owned = node != nullptr;
    if (node) s->node = node->Ref();
    s->start = Time::time();
    s->duration = std::max(duration, 0.0f);
    s->ease = Motion::Calm(ease);
    s->step = std::move(step);
    All().push_back(s);
    return Tween(s);
}

Tween Tween::Move(Node* node, Vector2 target, float duration, Ease ease) {
    if (!node) return {};
    const Vector2 from = node->WorldPosition();
    NodeRef ref = node->Ref();
    return Make(node, Motion::Slide(duration), ease, [ref, from, target](float e) {
        if (Node* n = ref.Get()) n->SetWorldPosition(e == 1 ? target : Vector2::Lerp(from, target, e));
    });
}

Tween Tween::LocalMove(Node* node, Vector2 target, float duration, Ease ease) {
    if (!node) return {};
    const Vector2 from = node->localPosition;
    NodeRef ref = node->Ref();
    return Make(node, Motion::Slide(duration), ease, [ref, from, target](float e) {
        if (Node* n = ref.Get()) n->localPosition = e == 1 ? target : Vector2::Lerp(from, target, e);
    });
}

Tween Tween::MoveX(Node* node, float targetX, float duration, Ease ease) {
    if (!node) return {};
    const float from = node->WorldPosition().x;
    NodeRef ref = node->Ref();
    return Make(node, Motion::Slide(duration), ease, [ref, from, targetX](float e) {
        if (Node* n = ref.Get()) {
            // The position is read afresh at each step, so a y set by something else since the
            // last one is kept.
            Vector2 p = n->WorldPosition();
            p.x = e == 1 ? targetX : Lerp(from, targetX, e);
            n->SetWorldPosition(p);
        }
    });
}

Tween Tween::LocalMoveX(Node* node, float targetX, float duration, Ease ease) {
    if (!node) return {};
    const float from = node->localPosition.x;
    NodeRef ref = node->Ref();
    return Make(node, Motion::Slide(duration), ease, [ref, from, targetX](float e) {
        if (Node* n = ref.Get()) n->localPosition.x = e == 1 ? targetX : Lerp(from, targetX, e);
    });
}

Tween Tween::Scale(Node* node, Vector2 target, float duration, Ease ease) {
    if (!node) return {};
    const Vector2 from = node->localScale;
    NodeRef ref = node->Ref();
    // Under reduced motion nothing grows or shrinks: the scale lands at once, on the tween's clock.
    const bool still = Motion::Reduced();
    return Make(node, duration, ease, [ref, from, target, still](float e) {
        if (Node* n = ref.Get()) n->localScale = e == 1 || still ? target : Vector2::Lerp(from, target, e);
    });
}

Tween Tween::RotateZ(Node* node, float targetDegrees, float duration, Ease ease) {
    if (!node) return {};
    const float from = node->localRotation;
    const float turn = ShortestTurn(from, targetDegrees);
    NodeRef ref = node->Ref();
    // Read once at creation, so a change of the setting does not affect a tween already running.
    const bool still = Motion::Reduced();
    return Make(node, duration, ease, [ref, from, turn, targetDegrees, still](float e) {
        // From 350 to 10 the angle climbs through 360 towards 370, then lands on 10 as given, not
        // on 370.
        if (Node* n = ref.Get()) n->localRotation = e == 1 || still ? targetDegrees : from + turn * e;
    });
}

Tween Tween::Float(Node* node, float from, float to, float duration, std::function<void(float)> apply,
                   Ease ease) {
    return Make(node, duration, ease, [from, to, apply = std::move(apply)](float e) {
        if (apply) apply(e == 1 ? to : Lerp(from, to, e));
    });
}

Tween Tween::Vector(Node* node, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> apply,
                    Ease ease) {
    return Make(node, duration, ease, [from, to, apply = std::move(apply)](float e) {
        if (apply) apply(e == 1 ? to : Vector2::Lerp(from, to, e));
    });
}

Tween Tween::Delay(Node* node, float seconds, std::function<void()> onComplete) {
    Tween t = Make(node, seconds, Ease::Linear, nullptr);
    t.OnComplete(std::move(onComplete));
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = Motion::Calm(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (state_) state_->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!state_ || !state_->active) return;
    // With the node gone there is nothing to put at its end value, so even a completing kill skips
    // the callback and only wakes the waiters.
    if (complete && !NodeGone(*state_)) {
        Apply(*state_, 1);
        Complete(*state_);
    }
    state_->active = false;
    state_->onComplete = nullptr;
    WakeWaiters(*state_);
}

bool Tween::IsActive() const { return state_ && state_->active && !NodeGone(*state_); }

int Tween::KillAll(const Node* node, bool complete) {
    // The node's tweens as they stand now: a completion callback that starts the next step
    // of a looping animation must not be caught by this kill, or it would never end.
    std::vector<std::shared_ptr<TweenState>> targets;
    for (const auto& s : All()) {
        if (s->active && s->owned && s->node.Get() == node) targets.push_back(s);
    }
    int killed = 0;
    for (const auto& s : targets) {
        // A callback run by an earlier kill in this loop may have ended this one already; it is
        // then not counted.
        if (!s->active) continue;
        Tween(s).Kill(complete);
        ++killed;
    }
    return killed;
}

void Tween::UpdateAll() {
    gUpdating = true;
    const double now = Time::time();
    // Tweens made by a completion callback step in this pass too: a chained move starts at once.
    for (size_t i = 0; i < All().size(); ++i) {
        // Callbacks may append to the list and move its storage, so the loop goes by index and
        // holds its own reference to the record.
        std::shared_ptr<TweenState> s = All()[i];
        if (!s->active) continue;
        if (NodeGone(*s)) {
            s->active = false;
            s->onComplete = nullptr;
            WakeWaiters(*s);
            continue;
        }
        // Negative while the delay lasts: made at 2 s with a 0.5 s delay, at 2.25 s it is -0.25
        // and the step is not called.
        const double elapsed = now - s->start - s->delay;
        if (elapsed + TIME_EPSILON < 0) continue;
        float t = s->duration <= 0 ? 1.0f : static_cast<float>(std::clamp(elapsed / s->duration, 0.0, 1.0));
        if (elapsed + TIME_EPSILON >= s->duration) t = 1;
        Apply(*s, t);
        // The step itself may have killed the tween, and a killed tween must not run its
        // completion.
        if (t >= 1 && s->active) Complete(*s);
    }
    gUpdating = false;
    auto& all = All();
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& s) { return !s->active; }), all.end());
}

size_t Tween::ActiveCount() {
    return static_cast<size_t>(
        std::count_if(All().begin(), All().end(), [](const auto& s) { return s->active && !NodeGone(*s); }));
}

double Tween::NextFrameTime() {
    const double now = Time::time();
    double next = -1;
    for (const auto& s : All()) {
        if (!s->active || NodeGone(*s)) continue;
        // A timer without a value to animate needs no frame before it fires.
        const double at = s->start + s->delay + (s->step ? 0.0 : s->duration);
        if (at - TIME_EPSILON <= now) return now;
        if (next < 0 || at < next) next = at;
    }
    return next;
}

void Tween::Clear() {
    // Only at a reset, after every routine was stopped: nobody is left to wake.
    for (auto& s : All()) {
        s->active = false;
        s->onComplete = nullptr;
        s->waiters.clear();
    }
    // During an update pass the entries stay, now inactive, and the sweep at the end of UpdateAll
    // removes them.
    if (!gUpdating) All().clear();
}

bool Tween::Awaiter::await_ready() const noexcept { return !Tween(state_).IsActive(); }

// Reached only when await_ready found the tween active, so state_ is not null here.
void Tween::Awaiter::await_suspend(Routine::Handle routine) const {
    state_->waiters.push_back(detail::Park(routine));
}

Routine All(std::vector<Tween> tweens) {
    // Awaiting them one after another ends when the last has ended: the finished ones are ready at once.
    for (const Tween& t : tweens) co_await t;
}

Sequence& Sequence::Then(std::function<Tween()> step) {
    if (step) steps_.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::Wait(float seconds) {
    // The pointer is copied so the step does not capture this: a Sequence is often a temporary,
    // gone before the step runs. The delay is made inside the step, so it counts from the end of
    // the previous one.
    Node* owner = owner_;
    return Then([owner, seconds] { return Tween::Delay(owner, seconds, nullptr); });
}

Sequence& Sequence::Call(std::function<void()> action) {
    return Then([action = std::move(action)] {
        if (action) action();
        // An empty Tween is never active, so awaiting it does not suspend and the next step
        // follows at once.
        return Tween();
    });
}

namespace {
// Taken by value so the steps live in the coroutine's own frame while it is suspended.
Routine PlaySteps(std::vector<std::function<Tween()>> steps) {
    for (const auto& step : steps) {
        Tween tween = step();
        co_await tween;
    }
}
}  // namespace

// The steps are moved into the routine, so a second Play has none left to run.
RoutineHandle Sequence::Play() { return Routines::Start(PlaySteps(std::move(steps_)), owner_); }

}  // namespace engine
