#pragma once

#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "engine/Math.h"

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

  private:
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    static Tween Make(Node* node, float duration, Ease ease, std::function<void(float)> step);

    std::shared_ptr<detail::TweenState> state_;
};

}  // namespace engine
