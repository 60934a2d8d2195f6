#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Affine.h"

struct SDL_Renderer;

namespace engine {

class RectTransform;

// What a UI drawable gets from the UI pass.
struct UiDrawContext {
    SDL_Renderer* renderer = nullptr;
    // The node's own space -> screen pixels.
    Affine toScreen;
    // The product of the transparency groups above the node.
    float groupAlpha = 1;
    // Screen pixels per canvas unit, for crisp text.
    float pixelScale = 1;
};

// A drawable UI element on a node with a RectTransform: colour, whether it catches
// pointer events, and a tint that buttons use for their pressed and disabled looks.
class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;
    Color stateTint{1, 1, 1, 1};

    RectTransform* Rect() const;
    // The colour to draw with: colour × state tint × group alpha.
    Color EffectiveColor(float groupAlpha) const;
    virtual void Draw(const UiDrawContext& context) = 0;
};

}  // namespace engine
