#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace engine {

class Node;

namespace detail {
struct TweenState;
}

// An animation of one value over a duration, stepped once per frame after the
// routines. Start values are taken when the tween is made; the end value is set
// exactly on the first frame at which the duration has passed, and then the
// completion callback runs, once. A tween dies silently (no callback) when its
// node is destroyed or when it is killed.
//
//   Tween::Move(node, target, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//
// A routine can await a tween: it resumes in the frame the tween set its last value
// (right after the completion callback), or when the tween is killed or loses its node.
//
//   co_await Tween::Move(tile, slot, 0.3f, Ease::OutQuad);
class Tween {
  public:
    Tween() = default;

    // World position.
    static Tween Move(Node* node, Vector2 target, float duration, Ease ease = Ease::Default);
    static Tween LocalMove(Node* node, Vector2 target, float duration, Ease ease = Ease::Default);
    // World x only; y follows whatever else moves it.
    static Tween MoveX(Node* node, float targetX, float duration, Ease ease = Ease::Default);
    static Tween LocalMoveX(Node* node, float targetX, float duration, Ease ease = Ease::Default);
    static Tween Scale(Node* node, Vector2 target, float duration, Ease ease = Ease::Default);
    // Local z rotation in degrees, the short way round (350 -> 10 turns by 20).
    static Tween RotateZ(Node* node, float targetDegrees, float duration, Ease ease = Ease::Default);
    // Any value: apply receives the eased value every frame. The tween lives as long as node.
    static Tween Float(Node* node, float from, float to, float duration, std::function<void(float)> apply,
                       Ease ease = Ease::Default);
    static Tween Vector(Node* node, Vector2 from, Vector2 to, float duration,
                        std::function<void(Vector2)> apply, Ease ease = Ease::Default);
    // Nothing animated: only the callback after the delay (a timer that dies with node).
    static Tween Delay(Node* node, float seconds, std::function<void()> onComplete);

    Tween& SetEase(Ease ease);
    // Seconds to hold the start value before moving.
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is; with complete, it first jumps to the end value and runs the callback.
    void Kill(bool complete = false);
    // True until it has completed, been killed or lost its node.
    bool IsActive() const;

    // Kills every tween of the node (no callbacks); returns how many.
    static int KillAll(const Node* node, bool complete = false);
    // Steps every tween (the runtime calls it once per frame).
    static void UpdateAll();
    static size_t ActiveCount();
    // The earliest clock time at which a tween needs a frame: the current time while one
    // animates, the end of the earliest delay (or of a Delay timer) while all of them wait,
    // and a negative value when none is active.
    static double NextFrameTime();
    static void Clear();

    class Awaiter {
      public:
        explicit Awaiter(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle routine) const;
        void await_resume() const noexcept {}

      private:
        std::shared_ptr<detail::TweenState> state_;
    };
    Awaiter operator co_await() const { return Awaiter(state_); }

  private:
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    static Tween Make(Node* node, float duration, Ease ease, std::function<void(float)> step);

    std::shared_ptr<detail::TweenState> state_;
};

// Waits until every one of the tweens has ended: resumes in the frame the last one lands.
//   co_await All(Tween::Move(a, to, 0.3f), Tween::Scale(a, {1, 1}, 0.2f));
Routine All(std::vector<Tween> tweens);
template <class... More>
Routine All(Tween first, More... more) {
    std::vector<Tween> tweens;
    tweens.reserve(1 + sizeof...(more));
    tweens.push_back(std::move(first));
    (tweens.push_back(std::move(more)), ...);
    return All(std::move(tweens));
}

// A chain of steps that plays by itself, for animations nobody waits for (a shake, a
// pulse). Each step makes its tween only when the previous one has ended, so it starts
// from where that one left the node. The chain belongs to the owner node and stops with it.
//
//   Sequence(tile)
//       .Then([tile] { return Tween::LocalMoveX(tile, 0.2f, 0.05f); })
//       .Then([tile] { return Tween::LocalMoveX(tile, 0, 0.05f); })
//       .Wait(0.1f)
//       .Call([] { Log::Info("shaken"); })
//       .Play();
class Sequence {
  public:
    explicit Sequence(Node* owner) : owner_(owner) {}

    Sequence& Then(std::function<Tween()> step);
    Sequence& Wait(float seconds);
    Sequence& Call(std::function<void()> action);
    // Starts the chain at once (its first step runs now); the handle stops it.
    RoutineHandle Play();

  private:
    Node* owner_ = nullptr;
    std::vector<std::function<Tween()>> steps_;
};

}  // namespace engine
