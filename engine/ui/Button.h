#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

// A pressable element: listeners run on a click while it is interactable (and the
// transparency groups above it let it). A press squeezes it slightly (not when it
// covers most of the screen, like a popup's backdrop) and darkens its target
// graphic; a disabled button is drawn greyed.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerHoverHandler {
  public:
    // The graphic that shows the pressed and disabled looks (the node's own by default).
    Graphic* targetGraphic = nullptr;
    float pressedScale = 0.94f;
    // Under a hovering mouse (a desktop's pointer, never a finger) it grows a little.
    float hoverScale = 1.04f;

    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    size_t ListenerCount() const { return listeners_.size(); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Runs the listeners as a click would (when interactable).
    void Click();

    void Awake() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerHover(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    // Interactable, enabled, and no transparency group above it shuts it off.
    bool Pressable() const;
    // The keyboard focus ring's corner radius in canvas units; below 0 half the smaller side
    // (a circle round a round button, a stadium round a pill).
    float focusCornerRadius = -1;

  private:
    void ApplyLook();
    void Squeeze(float to);

    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
