#pragma once

#include <array>
#include <vector>

#include "app/SandboxViews.h"
#include "board/RTTileMap.h"
#include "board_view/TileSprites.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
struct PointerEvent;
}

class RTTileDataSource;

// Plays the sandbox on the game's own board views: taps pick free tiles into the tray,
// three alike clear, the boosters undo, hint and shuffle, and the gear opens the reward popup.
class SandboxController : public engine::Component {
  public:
    // The builders' views, handed over once the scene is built; the board is dealt here.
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

    void DealBoard();
    void Pick(RTTileDataSource* view);
    // The top tile under a point of the board, free or not; null off the board.
    RTTileDataSource* TileUnder(engine::Vector2 local) const;
    engine::Routine AsyncOpenWhenCleared();

    SandboxWorld world_;
    SandboxHud hud_;
    SandboxRewardPopup* popup_ = nullptr;
    // The level in play, shown by world_.board.
    RTTileMap tileMap_;
    TileSprites sprites_;
    std::array<int, SandboxHud::BOOSTERS> boosters_{3, 2, 1};
    bool waitingForWin_ = false;
};
