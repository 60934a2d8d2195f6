#pragma once

#include <array>

#include "engine/Routine.h"
#include "ui_kit/Popup.h"

namespace engine {
class Node;
class ParticleEmitter;
}  // namespace engine

// The sandbox's reward popup: stars pop in one by one once it has scaled in, sparkles rise while
// it is open. Opening, closing, the backdrop and the back key are the scene's PopupController's.
class SandboxRewardPopup : public Popup {
  public:
    std::array<engine::Node*, 3> stars{};
    engine::ParticleEmitter* sparkle = nullptr;

    void Open();
    void Dismiss();

  protected:
    void OnCancel() override { Dismiss(); }

  private:
    engine::Routine AsyncPopStars();
};
