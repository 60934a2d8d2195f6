#pragma once

#include "engine/Component.h"

namespace engine {

// A transparency group: its alpha multiplies into everything drawn below the node;
// with blocksRaycasts off nothing below it catches pointer events, and with
// interactable off its buttons ignore presses.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace engine
