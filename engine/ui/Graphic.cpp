/*
 * Multiplies colour by state tint channel by channel, with the group alpha going into alpha alone,
 * and finds the node's rectangle, null without a node.
 */
#include "engine/ui/Graphic.h"

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::Rect() const {
    return GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
}

Color Graphic::EffectiveColor(float groupAlpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a * groupAlpha};
}

}  // namespace engine
