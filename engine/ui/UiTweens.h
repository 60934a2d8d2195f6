#pragma once

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Sprite;

// Tweens of UI and sprite values over the engine's generic tween: each dies with
// the node of the component it animates.
class UiTweens {
  public:
    static Tween Size(RectTransform* rect, Vector2 target, float duration, Ease ease = Ease::Default);
    static Tween AnchoredMove(RectTransform* rect, Vector2 target, float duration, Ease ease = Ease::Default);
    static Tween AnchoredMoveY(RectTransform* rect, float targetY, float duration, Ease ease = Ease::Default);
    // Colour alpha of an image or a label (red, green and blue kept).
    static Tween Fade(Graphic* graphic, float targetAlpha, float duration, Ease ease = Ease::Default);
    static Tween Fade(Sprite* sprite, float targetAlpha, float duration, Ease ease = Ease::Default);
    static Tween GroupFade(CanvasGroup* group, float targetAlpha, float duration, Ease ease = Ease::Default);
};

}  // namespace engine
