#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

class PlayerProgress;

namespace engine {
class Image;
class Label;
class Node;
class RectTransform;
}  // namespace engine

struct GameLevelDataList;
struct GameWorld;
class UILevelItem;

// One world on a page: its level buttons, a lock, or the loading label.
class FragmentPage : public engine::Component {
  public:
    explicit FragmentPage(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    int32_t fragmentIndex = 0;
    engine::Node* content = nullptr;
    engine::Label* lbLoading = nullptr;
    engine::Label* lbLockMessage = nullptr;
    engine::Image* imgLock = nullptr;
    const GameWorld* gameWorld = nullptr;
    std::vector<UILevelItem*> arrayLevels;
    std::shared_ptr<GameLevelDataList> gameLevelDataList;

    // A locked world shows what opens it and a preview of its first levels, locked.
    void NewBindGameWorld(const GameWorld* world);
    // What opens a locked world: winning the chapter before it.
    std::string LockMessageFor(const GameWorld& world) const;
    // How many of a locked world's levels its page shows: its first two rows.
    static constexpr size_t PREVIEW_LEVELS = 8;
    // The world's levels whether or not the world is locked (the snapping pager's pages).
    void BindWorld(const GameWorld* world);
    void UnbindWorld();
    void RefreshUI();
    void HideContentForLoading();

    engine::RectTransform* Rect() const;

  private:
    void ShowPreview(const GameWorld& world);
};
