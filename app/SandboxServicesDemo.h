#pragma once

#include <array>

#include "engine/Component.h"
#include "ui_kit/Popup.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

// A popup of pages that slide sideways, one page per theme, with arrows and dots.
class SandboxPagesPopup : public Popup {
  public:
    static constexpr int PAGES = 3;
    static constexpr float PAGE_WIDTH = 700;
    static constexpr float SWAP_SECONDS = 0.3f;

    engine::Node* strip = nullptr;
    std::array<engine::Image*, PAGES> dots{};

    void OnButtonNextPageClicked();
    void OnButtonPrevPageClicked();
    void OnButtonClosePagesClicked();
    int Page() const { return page_; }

  private:
    void SwapTo(int page);

    int page_ = 0;
};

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
