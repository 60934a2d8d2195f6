/*
 * Starts tweens that move one layout or alpha value from what it holds at the call to a target, so
 * a call made midway continues from the value reached. Each passes the component's node to the
 * tween and captures the component by raw pointer, which must stay valid while steps run. A null
 * component gives an empty Tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/Motion.h"
#include "engine/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween UiTweens::Size(RectTransform* rect, Vector2 target, float duration, Ease ease) {
    if (!rect) return {};
    // Nothing grows under reduced motion: the size lands at once, on the tween's clock.
    const bool still = Motion::Reduced();
    // Targets are real sizes, not sizeDelta: with anchors 0 to 1 in a 400-wide parent, width 300
    // makes SetSize store -100.
    return Tween::Vector(
        rect->GetNode(), rect->Size(), target, duration,
        [rect, still, target](Vector2 v) { rect->SetSize(still ? target : v); }, ease);
}

Tween UiTweens::AnchoredMove(RectTransform* rect, Vector2 target, float duration, Ease ease) {
    if (!rect) return {};
    return Tween::Vector(
        rect->GetNode(), rect->anchoredPosition, target, Motion::Slide(duration),
        [rect](Vector2 v) { rect->anchoredPosition = v; }, ease);
}

// Writes y alone, so x stays free for other code to change meanwhile; AnchoredMove overwrites
// both.
Tween UiTweens::AnchoredMoveY(RectTransform* rect, float targetY, float duration, Ease ease) {
    if (!rect) return {};
    return Tween::Float(
        rect->GetNode(), rect->anchoredPosition.y, targetY, Motion::Slide(duration),
        [rect](float v) { rect->anchoredPosition.y = v; }, ease);
}

Tween UiTweens::Fade(Graphic* graphic, float targetAlpha, float duration, Ease ease) {
    if (!graphic) return {};
    return Tween::Float(
        graphic->GetNode(), graphic->color.a, targetAlpha, duration,
        [graphic](float v) { graphic->color.a = v; }, ease);
}

Tween UiTweens::Fade(Sprite* sprite, float targetAlpha, float duration, Ease ease) {
    if (!sprite) return {};
    return Tween::Float(
        sprite->GetNode(), sprite->color.a, targetAlpha, duration, [sprite](float v) { sprite->color.a = v; },
        ease);
}

// Changes the group's alpha and leaves the graphics' own color.a as it was.
Tween UiTweens::GroupFade(CanvasGroup* group, float targetAlpha, float duration, Ease ease) {
    if (!group) return {};
    return Tween::Float(
        group->GetNode(), group->alpha, targetAlpha, duration, [group](float v) { group->alpha = v; }, ease);
}

}  // namespace engine
