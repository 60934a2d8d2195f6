#pragma once

#include <string>

#include "board/RTTileData.h"
#include "board/RTTileMap.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/KeyHandler.h"

class GameController;
namespace engine {
struct PointerEvent;
}

// The game scene without a touch screen: the mouse lifts the free tile it hovers over, the
// arrows move a focus between free tiles (BoardFocus) and Return, Keypad Enter or Space picks
// the focused one through the tap path (so the tap guard and suspendTouchOnMap hold as for a
// finger); U, H, S and Ctrl+Z press the booster buttons, Escape the pause button, or closes
// the pause dialog when it is on top. While any other popup is open the keys are left to it
// and to the UI focus. It sits on the scene root beside the game controller, so it hears keys
// before the popups and the UI focus do.
class DesktopControls : public engine::Component, public engine::KeyHandler {
  public:
    GameController* game = nullptr;

    void OnKey(const std::string& name) override;
    void Update() override;
    // The touch zone's hover: the tile under the mouse rises; null leaves none lifted.
    void OnBoardHovered(engine::Vector2 screenPoint);
    void OnBoardLeft();

    const RTTilePtr& FocusedTile() const { return focused_; }
    const RTTilePtr& HoveredTile() const { return hovered_; }

  private:
    void SetFocus(const RTTilePtr& tile);
    void MoveFocus(const std::string& key);
    bool Pick();

    RTTilePtr focused_;
    RTTilePtr hovered_;
    // Where the focus last was, in cells: a picked tile hands it on from there.
    engine::Vector2 focusPoint_{0, 0};
    bool hadFocus_ = false;
    const RTTileMap* board_ = nullptr;
    uint64_t generation_ = 0;
};
