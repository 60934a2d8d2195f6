#pragma once

#include "app/SandboxPagesPopup.h"
#include "engine/Component.h"

namespace engine {
class Node;
}  // namespace engine

// The services in the sandbox: page swaps in a popup, toasts and the full-screen overlay,
// each behind a button of its own.
class SandboxServicesDemo : public engine::Component {
  public:
    SandboxPagesPopup* pages = nullptr;

    // Adds the buttons to the HUD canvas and the pages popup to the popup canvas (which
    // already has the scene's PopupController).
    static SandboxServicesDemo* Build(engine::Node* hudCanvas, engine::Node* popupCanvas);

    void OnButtonPagesClicked();
    void OnButtonToastClicked();
    void OnButtonOverlayClicked();

  private:
    int toasts_ = 0;
};
