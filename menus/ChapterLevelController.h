#pragma once

#include <cstdint>

#include "engine/Routine.h"
#include "services/AdController.h"

class PlayerProgress;

namespace engine {
class Button;
class Label;
class Node;
class RectTransform;
}  // namespace engine

class FragmentPage;
class SnapPagerController;

// The level selection "ChapterLevel": worlds page by page, by buttons or by dragging (both
// through its SnapPagerController), up to one world past the player's own; any unlocked level
// opens in the game scene.
class ChapterLevelController : public AdController {
  public:
    explicit ChapterLevelController(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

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
