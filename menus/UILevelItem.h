#pragma once

#include <cstdint>
#include <memory>

#include "content/GameLevel.h"
#include "engine/Component.h"

class PlayerProgress;

namespace engine {
class Image;
class Label;
class Node;
class Texture;
}  // namespace engine

// One level button of a page.
class UILevelItem : public engine::Component {
  public:
    explicit UILevelItem(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    using Picture = std::shared_ptr<engine::Texture>;
    Picture star, starActive, bgLockedNormal, bgLockedTreasure, bgUnlocked, bgUnlockedOnProgress;
    engine::Image* imgBackground = nullptr;
    engine::Node* panelStars = nullptr;
    engine::Image* star1 = nullptr;
    engine::Image* star2 = nullptr;
    engine::Image* star3 = nullptr;
    engine::Label* labelTitle = nullptr;
    // What a button without stars shows under its number: a lock, or the play mark.
    engine::Image* imgIcon = nullptr;
    Picture iconLocked, iconTreasure, iconOnProgress;
    // A bonus level's chest in the corner, faded while the level is locked.
    engine::Image* imgBadge = nullptr;
    int32_t itemIndex = 0;
    // The level shown; none while the button is not bound.
    std::unique_ptr<GameLevel> gameLevel;

    void BindGameLevel(const GameLevel& level, bool currentWorld);
};
