#pragma once

#include <cstdint>
#include <functional>

#include "content/LevelReward.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "ui_kit/Popup.h"

class PlayerProgress;

namespace engine {
class Button;
class Label;
class RectTransform;
}  // namespace engine

// The level bonus panel ("BONUS CHESTS"): the level's prizes in closed chests, and as many keys
// as the level gives. Each key opens one chest; its prize goes to the player's record at once.
// The player closes it (Collect) once every key is used; a level without keys can close at once.
class PanelLevelBonusController : public Popup {
  public:
    explicit PanelLevelBonusController(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's playerProgress, which outlives every scene.
    PlayerProgress& playerProgress;

    static constexpr float TOP_HEIGHT = 402;
    static constexpr float BOTTOM_HEIGHT = 489;
    static constexpr float CHEST_HEIGHT = 165;
    static constexpr float CHEST_SPACING = 64;

    engine::RectTransform* panelContent = nullptr;
    engine::Node* panelChests = nullptr;
    engine::RectTransform* panelBottom = nullptr;
    engine::Node* panelKeys = nullptr;
    engine::Label* lbTitle = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Label* baggedHint = nullptr;
    engine::Label* baggedUndo = nullptr;
    engine::Label* baggedShuffle = nullptr;
    engine::Label* labelCoin = nullptr;
    LevelReward levelReward;
    int32_t totalKey = 0;
    // Lays out the chests one frame later, as the panel opens.
    void LoadLevelReward(const LevelReward& reward);
    // The level's chests, and the panel opens.
    void Open(const LevelReward& reward);
    void OnChestSelected(const RewardBonus& reward);
    void OnButtonCloseClicked();
    // The keys the panel shows as still to use (used ones stay, faded).
    int32_t KeysLeftShown() const;

    // The panel under a popup layer, hidden; its prizes go into the player's progress.
    static PanelLevelBonusController* Build(engine::Node* layer, PlayerProgress& playerProgress);

  protected:
    void OnCloseCompleted() override;

  private:
    engine::Routine AsyncLoadLevelReward(LevelReward reward);
    void UpdateCounts();
    // The prize rises from its chest; coins fly to the panel's coin count.
    void Celebrate(engine::Node* chest, const RewardBonus& prize);
};
