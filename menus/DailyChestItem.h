/*
 * Holds the parts that opening a chest changes. Every pointer starts null and is tested before
 * use, so an item with only some parts wired still opens.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Label;
class Node;
class Texture;
}  // namespace engine

// One of the three chests of the daily chest panel.
class DailyChestItem : public engine::Component {
  public:
    // Where the prize's slide ends, as an anchored position.
    static constexpr float targetPositionX = 96;
    static constexpr float targetPositionY = 138;

    std::shared_ptr<engine::Texture> chestOpen;
    engine::Image* imgBackground = nullptr;
    engine::Image* imgPlay = nullptr;
    engine::Node* imgBagged = nullptr;
    engine::Label* lbAmount = nullptr;

    void OpenChest(int32_t numberOfCoin);

  private:
    engine::Routine AsyncOpenChest(int32_t numberOfCoin);
};
