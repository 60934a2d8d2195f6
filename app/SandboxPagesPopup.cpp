/*
 * Turns the arrow buttons into page changes by sliding one long strip sideways and recolouring the
 * dots.
 */
#include "app/SandboxPagesPopup.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/SoundManager.h"

using namespace engine;

void SandboxPagesPopup::OnButtonNextPageClicked() {
    SoundManager::PlayButtonClicked();
    SwapTo((page_ + 1) % PAGES);
}

void SandboxPagesPopup::OnButtonPrevPageClicked() {
    SoundManager::PlayButtonClicked();
    // Adding PAGES keeps the value from going negative: page 0 gives (0 + 3 - 1) % 3 = 2.
    SwapTo((page_ + PAGES - 1) % PAGES);
}

void SandboxPagesPopup::OnButtonClosePagesClicked() {
    SoundManager::PlayButtonClicked();
    Close();
}

void SandboxPagesPopup::SwapTo(int page) {
    page_ = page;
    auto* rect = strip->GetComponent<RectTransform>();
    // Stops a slide still running, so quick presses don't leave two tweens fighting over x. The
    // new one starts from wherever the strip is; page 2 ends at -1400.
    Tween::KillAll(strip);
    Tween::Float(
        strip, rect->anchoredPosition.x, -static_cast<float>(page) * PAGE_WIDTH, SWAP_SECONDS,
        [rect](float x) { rect->anchoredPosition.x = x; }, Ease::OutCubic);
    for (int i = 0; i < PAGES; ++i) dots[static_cast<size_t>(i)]->color = i == page ? DOT_ON : DOT_OFF;
}
