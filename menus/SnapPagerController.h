#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/PointerHandlers.h"

class PlayerProgress;

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

class FragmentPage;
struct GameLevelDataList;
struct GameWorld;

// Pages through the worlds on one strip: the three pages sit on `m_Content` at
// x = world position × CARD_WIDTH and the strip moves, following a drag and snapping to the
// nearest page when it ends (or to the next one after a long or fast drag). Buttons and keys
// page with PageNext, PagePrev and PageTo. Idle until PrepareFragments.
class SnapPagerController : public engine::Component, public engine::DragHandler {
  public:
    explicit SnapPagerController(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    static constexpr int32_t DEFAULT_CARD_WIDTH = 1080;
    static constexpr int32_t DEFAULT_CARD_HEIGHT = 1080;
    static constexpr int32_t CARD_SPACING = 0;
    static constexpr float MAX_MOVE_DISTANCE = 540;
    static constexpr float MAX_DRAG_DISTANCE = 1080;
    static constexpr int32_t CONTENT_PADDING_BOTTOM = 112;
    static constexpr float BOUNCE_DISTANCE = 200;
    static constexpr int32_t LEVEL_ITEM_WIDTH = 150;
    static constexpr int32_t LEVEL_ITEM_HEIGHT = 184;
    static constexpr int32_t MAX_ITEM_SPACING = 72;
    static constexpr float TIME_SCROLL_FULL_WIDTH = 0.3f;
    static constexpr int32_t LEVEL_ROWS = 5;

    engine::Label* lbTitle = nullptr;
    engine::RectTransform* m_Content = nullptr;
    FragmentPage* leftPage = nullptr;
    FragmentPage* centerPage = nullptr;
    FragmentPage* rightPage = nullptr;
    int32_t centerIndex = 0;
    engine::Vector2 m_PointerStartLocalCursor{0, 0};
    bool m_Dragging = false;
    // A snap (or a page change by PageTo) is moving the strip.
    bool m_CenterProgress = false;
    float velocity = 0;
    // Engine clock seconds at the start of the drag (the simulated clock in tests).
    double captureTime = 0;
    bool acceptTouch = false;
    float maxPositionX = 0;
    float minPositionX = 0;
    // The area drags are measured in; its own rectangle when none is given.
    engine::RectTransform* m_ViewRect = nullptr;

    // Set by the layout step from the pager's own size.
    int32_t CARD_WIDTH = DEFAULT_CARD_WIDTH;
    int32_t CARD_HEIGHT = DEFAULT_CARD_HEIGHT;
    // The level grid's row spacing and top padding for pages that lay out LEVEL_ROWS rows.
    int32_t itemSpacing = MAX_ITEM_SPACING;
    int32_t gridTopPadding = 0;

    // What a scene may change before PrepareFragments. The highest world position a page
    // change may reach (-1: the last world); how far the strip may be dragged past either
    // end; how a page shows a world (FragmentPage::BindWorld by default).
    int32_t maxReachableIndex = -1;
    float bounceDistance = BOUNCE_DISTANCE;
    std::function<void(FragmentPage*, const GameWorld*)> bindPage;
    // A page change has chosen its world (the title changes at once); the strip has arrived.
    std::function<void(int32_t target)> onPageChosen;
    std::function<void(int32_t index)> onPageSettled;
    // A drag began or a page change started: the owner may hold its own buttons meanwhile.
    std::function<void()> onBusy;

    void Start() override;

    // The layout step (run one frame after Start): card size from the pager's own rectangle,
    // page sizes, the level grid's spacing and padding.
    void ApplyLayout();
    // Binds the pages around the record's world and starts taking touches.
    void PrepareFragments();

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    // Page changes for buttons and keys: false (and nothing moves) while a drag or a snap is
    // in progress, before PrepareFragments, or when there is no such reachable world. A page
    // next to the centre slides in; a further one is shown at once.
    bool PageNext();
    bool PagePrev();
    bool PageTo(int32_t index);

    int32_t GetCurrentWorldIndex() const { return centerIndex; }
    const GameWorld* GetCurrentWorld() const;
    GameLevelDataList* GetCurrentGameLevelDataList() const;
    engine::Vector2 GetLocalPositionForFragmentAtIndex(int32_t index) const;
    float GetTimeToMove(float distance) const;
    // Strip x less its rest position: how far the centre page is off its place.
    float CenterOffset() const;
    bool IsBusy() const { return m_Dragging || m_CenterProgress; }
    // The highest position a page change may reach.
    int32_t LastReachableIndex() const;

  private:
    engine::Routine AsyncDelayGetUIInfo();
    void ConfigPage(FragmentPage* page) const;
    void Bind(FragmentPage* page, int32_t index);
    void PlacePages();
    void MoveTo(int32_t target, float time);
    void CompleteCenter();
    void SetTitle(int32_t index);
    float StripX() const;
    void SetStripX(float x);
    engine::Vector2 PointerInView(const engine::PointerEvent& event) const;
    int32_t WorldCount() const;
};
