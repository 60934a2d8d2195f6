#pragma once

#include <array>
#include <string>

#include "engine/Routine.h"
#include "ui_kit/Popup.h"

namespace engine {
class Camera;
class Label;
class Node;
class ParticleEmitter;
}  // namespace engine

class RTTileMapDataSource;

// What the sandbox's builders hand the controller: each view owns its nodes, and the
// controller talks to views, never to their widgets.

// The world: camera, the game's own board views with their tray, and the sparkle over the board.
struct SandboxWorld {
    engine::Camera* camera = nullptr;
    RTTileMapDataSource* board = nullptr;
    engine::ParticleEmitter* sparkle = nullptr;
};

// The top bar, the message line and the three boosters with their count badges.
class SandboxHud {
  public:
    static constexpr int BOOSTERS = 3;

    engine::Label* message = nullptr;
    std::array<engine::Label*, BOOSTERS> badges{};

    void SetMessage(const std::string& text);
    // A booster with none left shows "+", as the game's shop offers more.
    void ShowBoosters(const std::array<int, BOOSTERS>& counts);
};

// The reward popup: stars pop in one by one once it has scaled in, sparkles rise while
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
