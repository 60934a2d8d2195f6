#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/GameLevel.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/PointerHandlers.h"
#include "services/AdController.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class RectTransform;
class Texture;
}  // namespace engine

struct GameLevelDataList;
struct GameWorld;

// One level button of a page.
class UILevelItem : public engine::Component {
  public:
    using Picture = std::shared_ptr<engine::Texture>;
    Picture star, starActive, bgLockedNormal, bgLockedTreasure, bgUnlocked, bgUnlockedOnProgress;
    engine::Image* imgBackground = nullptr;
    engine::Node* panelStars = nullptr;
    engine::Image* star1 = nullptr;
    engine::Image* star2 = nullptr;
    engine::Image* star3 = nullptr;
    engine::Label* labelTitle = nullptr;
    // What a button without a title shows instead: a lock, a chest, or the play mark.
    engine::Image* imgIcon = nullptr;
    Picture iconLocked, iconTreasure, iconOnProgress;
    int32_t itemIndex = 0;
    // The level shown; none while the button is not bound.
    std::unique_ptr<GameLevel> gameLevel;

    void BindGameLevel(const GameLevel& level, bool currentWorld);
};

// One world on a page: its level buttons, a lock, or the loading label.
class FragmentPage : public engine::Component {
  public:
    int32_t fragmentIndex = 0;
    engine::Node* content = nullptr;
    engine::Label* lbLoading = nullptr;
    engine::Label* lbLockMessage = nullptr;
    engine::Image* imgLock = nullptr;
    const GameWorld* gameWorld = nullptr;
    std::vector<UILevelItem*> arrayLevels;
    std::shared_ptr<GameLevelDataList> gameLevelDataList;

    void NewBindGameWorld(const GameWorld* world);
    // The world's levels whether or not the world is locked (the snapping pager's pages).
    void BindWorld(const GameWorld* world);
    void UnbindWorld();
    void RefreshUI();
    void HideContentForLoading();

    engine::RectTransform* Rect() const;
};

class SnapPagerController;

// The level selection "ChapterLevel": worlds page by page, by buttons or by dragging (both
// through its SnapPagerController), up to one world past the player's own; any unlocked level
// opens in the game scene.
class ChapterLevelController : public AdController {
  public:
    engine::Label* lbChapterTitle = nullptr;
    FragmentPage* leftPage = nullptr;
    FragmentPage* centerPage = nullptr;
    FragmentPage* rightPage = nullptr;
    engine::RectTransform* viewRect = nullptr;
    engine::RectTransform* m_Content = nullptr;
    engine::Button* prevButton = nullptr;
    engine::Button* nextButton = nullptr;
    // Moves the pages; the three page fields above follow its pages once they settle.
    SnapPagerController* pager = nullptr;

    int32_t maxWorldIndex = -1;
    int32_t centerIndex = -1;
    bool suspendLayout = false;

    static constexpr int32_t CARD_WIDTH = 1080;
    static constexpr float positionX = 1080;
    static constexpr float positionDoubleX = 2160;
    static constexpr float maxPositionX = 150;
    static constexpr float MAX_MOVE_DISTANCE = 540;
    static constexpr float TIME_SCROLL_FULL_WIDTH = 0.3f;

    void Start() override;

    void OnButtonBackClicked();
    void OnButtonPrevClicked();
    void OnButtonNextClicked();
    void OnGameLevelItemClicked(engine::Node* gameObjectItem);
    void OnButtonFinishedAllClicked();

    // Seconds a page takes to travel the distance.
    static float GetTimeToMove(float distance);

  private:
    engine::Routine AsyncDelayUpdateUI();
    engine::Routine AsyncDelayActivePager(float seconds);
    void ValidateButtonStatus();
    void UpdateTitle();
    void TakePagesFromPager();

    bool leaving_ = false;
};
