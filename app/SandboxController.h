#pragma once

#include <array>
#include <vector>

#include "app/SandboxViews.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
struct PointerEvent;
}

// Plays the sandbox: taps pick free tiles into the tray, three alike clear, the
// boosters undo, pick for you and re-deal, and the gear opens the reward popup.
class SandboxController : public engine::Component {
  public:
    // The builders' views, handed over once the scene is built.
    void Attach(SandboxWorld world, SandboxHud hud, SandboxRewardPopup* popup);

    void OnBoardPressed(const engine::PointerEvent& event);
    void OnButtonUndoClicked();
    void OnButtonHintClicked();
    void OnButtonShuffleClicked();
    void OnButtonSettingsClicked();
    void OnButtonContinueClicked();

    void Start() override;
    void Update() override;

  private:
    enum Booster { UNDO, HINT, SHUFFLE };

    void Pick(int index);
    void Shake(int index);
    engine::Routine AsyncFly(int index);
    engine::Routine AsyncClearThree(std::vector<int> three);

    SandboxWorld world_;
    SandboxHud hud_;
    SandboxRewardPopup* popup_ = nullptr;
    // Tiles picked by the player or the hint, latest last: what undo takes back.
    std::vector<int> picks_;
    std::array<int, SandboxHud::BOOSTERS> boosters_{3, 2, 1};
};
