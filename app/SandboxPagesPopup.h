#pragma once

#include <array>

#include "engine/Math.h"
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
    // The dot of the page shown, and of the others.
    static constexpr engine::Color DOT_ON{1, 0.62f, 0.11f, 1};
    static constexpr engine::Color DOT_OFF{0.78f, 0.62f, 0.45f, 1};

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
