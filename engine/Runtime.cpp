#include "engine/Runtime.h"

#include <algorithm>
#include <cstdint>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routines.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {

namespace {
bool gInFrame = false;
bool gRethrow = false;
bool gRedraw = false;
size_t gErrors = 0;
// Numbers the component walks, so a node steps at most once per frame.
uint64_t gWalk = 0;
std::exception_ptr gFrameError;

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

struct FrameScope {
    FrameScope() { gInFrame = true; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
    ~FrameScope() { gInFrame = false; }
};
}  // namespace

// Friends of Node and Component walk their internals here.
class UpdateWalk {
  public:
    static void Tree(Node* n);
};

void UpdateWalk::Tree(Node* n) {
    if (!n || Runtime::SteppedThisWalk(n) || !n->ActiveSelf() || n->IsDestroyed()) return;
    Runtime::UpdateNode(n);
    for (size_t i = 0; i < n->ChildCount(); ++i) Tree(n->Child(i));
    // An Update may move its node among its siblings (a popup brought to the front): the
    // sibling it pushed past in this walk still steps, and the moved node does not step twice.
    for (size_t i = 0; i < n->ChildCount(); ++i) Tree(n->Child(i));
}

bool Runtime::SteppedThisWalk(const Node* n) { return n->updateWalk_ == gWalk; }

void Runtime::UpdateNode(Node* n) {
    n->updateWalk_ = gWalk;
    // Indexes, not iterators: an Update may add components or children.
    for (size_t i = 0; i < n->components_.size(); ++i) {
        if (!n->active_ || n->destroyed_) return;
        Component* c = n->components_[i].get();
        if (!c->enabled) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guard("Awake", n->name, [c] { c->Awake(); });
        }
        if (!c->started_) {
            c->started_ = true;
            Guard("Start", n->name, [c] { c->Start(); });
        }
        if (c->enabled && n->active_ && !n->destroyed_) Guard("Update", n->name, [c] { c->Update(); });
    }
}

void Runtime::Step(float dt) {
    if (gInFrame) {
        Log::Write("Runtime: a frame cannot be stepped from inside a frame");
        return;
    }
    {
        FrameScope frame;
        // Cleared before the frame runs: a request made during it (a scroll still
        // gliding) asks for the next frame.
        gRedraw = false;
        Time::Advance(dt);
        Scenes::Update();
        ++gWalk;
        UpdateWalk::Tree(Scenes::KeptRoot());
        UpdateWalk::Tree(Scenes::CurrentRoot());
        Routines::StepAll();
        Tween::UpdateAll();
        Node::FlushDestroyed();
        Scenes::FinishFrame();
    }
    if (gFrameError) std::rethrow_exception(std::exchange(gFrameError, nullptr));
}

void Runtime::Step() { Step(Time::NextDelta()); }

void Runtime::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Runtime::StepSeconds(double seconds, float dt) {
    if (!(dt > 0) || gInFrame) return;
    const double target = Time::time() + seconds;
    while (Time::time() + TIME_EPSILON < target) Step(dt);
}

bool Runtime::WantsFrames() {
    return gRedraw || Tween::ActiveCount() > 0 || Routines::Count() > 0 || Scenes::LoadPending() ||
           Node::PendingDestroyCount() > 0;
}

double Runtime::SecondsUntilFrameNeeded() {
    if (gRedraw || Routines::AnyWaitingOnFrames() || Scenes::LoadPending() ||
        Node::PendingDestroyCount() > 0) {
        return 0;
    }
    // Timed routine waits, tween delays and Delay timers only need the frame on which they end.
    const double routineAt = Routines::NextDeadline();
    const double tweenAt = Tween::NextFrameTime();
    double next = routineAt;
    if (tweenAt >= 0 && (next < 0 || tweenAt < next)) next = tweenAt;
    if (next < 0) return -1;
    return std::max(0.0, next - Time::time());
}

void Runtime::RequestRedraw() { gRedraw = true; }
bool Runtime::RedrawRequested() { return gRedraw; }
bool Runtime::InFrame() { return gInFrame; }

void Runtime::SetRethrowErrors(bool rethrow) { gRethrow = rethrow; }
bool Runtime::RethrowErrors() { return gRethrow; }

void Runtime::ReportError(const std::string& context, std::exception_ptr error) {
    ++gErrors;
    Log::Write(context + ": " + Describe(error));
    if (!gRethrow) return;
    if (!gInFrame) std::rethrow_exception(error);
    if (!gFrameError) gFrameError = error;
}

size_t Runtime::ErrorCount() { return gErrors; }

void Runtime::Reset() {
    if (gInFrame) {
        Log::Write("Runtime: Reset ignored inside a frame");
        return;
    }
    Routines::StopAll();
    Tween::Clear();
    Node::FlushDestroyed();
    Scenes::Reset();
    Time::Reset();
    gRedraw = false;
    gErrors = 0;
    gFrameError = nullptr;
}

}  // namespace engine
