#pragma once

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

// One button of the layer bar: the layer's number in its tint, its tile count, and a frame
// around the layer being edited.
class UIBottomLayer : public engine::Component {
  public:
    engine::Label* lbNumber = nullptr;
    engine::Label* lbCount = nullptr;
    engine::Button* button = nullptr;
    engine::Image* bgRect = nullptr;
    int layerIndex = 0;

    void SetFocus(bool focus);
    void SetCount(int tiles);
};
