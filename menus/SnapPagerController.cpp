/*
 * Three page objects serve as a sliding window over the world list, each placed at its world's
 * index times CARD_WIDTH, while the strip rests at minus the centre index times that width.
 * PrepareFragments has to run before input counts, since it sets acceptTouch. A drag passes
 * through OnBeginDrag, OnDrag and OnEndDrag, which hands over to MoveTo or springs back; PageTo
 * uses MoveTo for a neighbour and jumps otherwise. These paths end in CompleteCenter, and
 * m_CenterProgress keeps a new drag or page change out until then.
 */
#include "menus/SnapPagerController.h"

#include <algorithm>
#include <cmath>

#include "content/GameLevelDataList.h"
#include "content/GameWorld.h"
#include "content/PlayerProgress.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "menus/ChapterLevelController.h"
#include "menus/FragmentPage.h"
#include "menus/UILevelItem.h"

using namespace engine;

void SnapPagerController::Start() { StartRoutine(AsyncDelayGetUIInfo()); }

Routine SnapPagerController::AsyncDelayGetUIInfo() {
    co_await WaitFrameDuration();
    ApplyLayout();
}

void SnapPagerController::ApplyLayout() {
    auto* own = GetNode()->GetComponent<RectTransform>();
    if (!own) return;
    // At least 1, because GetTimeToMove divides by this width.
    CARD_WIDTH = std::max(1, static_cast<int32_t>(std::floor(own->Width())));
    CARD_HEIGHT = static_cast<int32_t>(std::floor(own->Height())) - CONTENT_PADDING_BOTTOM;
    const int32_t grid = LEVEL_ROWS * LEVEL_ITEM_HEIGHT;
    // The height left by five rows is shared among four gaps, up to 72 each. A card height of 1400
    // leaves 480, so 120 a gap is cut to 72, and the padding below becomes (1400 - 1208) / 2 = 96.
    itemSpacing = std::min(MAX_ITEM_SPACING, (CARD_HEIGHT - grid) / (LEVEL_ROWS - 1));
    gridTopPadding = static_cast<int32_t>(
        std::lround(static_cast<double>(CARD_HEIGHT - (grid + (LEVEL_ROWS - 1) * itemSpacing)) / 2.0));
    for (FragmentPage* page : {leftPage, centerPage, rightPage}) ConfigPage(page);
    // Pages and strip sit at multiples of the card width, which may just have changed.
    if (acceptTouch && !IsBusy()) {
        PlacePages();
        SetStripX(-static_cast<float>(centerIndex) * static_cast<float>(CARD_WIDTH));
        minPositionX =
            -bounceDistance - static_cast<float>(LastReachableIndex()) * static_cast<float>(CARD_WIDTH);
    }
}

void SnapPagerController::ConfigPage(FragmentPage* page) const {
    if (!page || !page->Rect() || CARD_HEIGHT <= 0) return;
    page->Rect()->SetSize({static_cast<float>(CARD_WIDTH), static_cast<float>(CARD_HEIGHT)});
}

int32_t SnapPagerController::WorldCount() const {
    return playerProgress.gameWorldDataList
               ? static_cast<int32_t>(playerProgress.gameWorldDataList->dataList.size())
               : 0;
}

// A negative limit means no limit, and one past the list is cut to the last world: 9 with four
// worlds gives 3. With no worlds the answer is 0, not -1.
int32_t SnapPagerController::LastReachableIndex() const {
    const int32_t last = std::max(0, WorldCount() - 1);
    return maxReachableIndex < 0 ? last : std::min(maxReachableIndex, last);
}

void SnapPagerController::PrepareFragments() {
    if (!playerProgress.HasConfig() || WorldCount() == 0) return;
    GameConfig& config = playerProgress.Config();
    const auto& worlds = playerProgress.gameWorldDataList->dataList;
    int32_t centre = 0;
    // A negative worldID means no world is recorded yet, so the first one is written to the
    // record.
    if (config.worldID < 0) {
        config.worldID = worlds.front().worldID;
        playerProgress.UpdateGameConfig();
    } else {
        auto it = std::find_if(worlds.begin(), worlds.end(),
                               [&config](const GameWorld& w) { return w.worldID == config.worldID; });
        // The recorded world is not in the list. The level is reset with it, because it was chosen
        // within that world.
        if (it == worlds.end()) {
            config.worldID = worlds.front().worldID;
            config.levelID = -1;
            playerProgress.UpdateGameConfig();
        } else {
            centre = static_cast<int32_t>(it - worlds.begin());
        }
    }
    // A reach limit can centre an earlier world than the recorded one; the record itself is left
    // alone.
    centerIndex = std::min(centre, LastReachableIndex());
    PlacePages();
    SetStripX(-static_cast<float>(centerIndex) * static_cast<float>(CARD_WIDTH));
    // The strip runs from positive x at the first world to negative x at the last. Three reachable
    // worlds, 1080 wide with a bounce of 200, give a range of -2360 to 200.
    maxPositionX = bounceDistance;
    minPositionX =
        -bounceDistance - static_cast<float>(LastReachableIndex()) * static_cast<float>(CARD_WIDTH);
    acceptTouch = true;
    m_Dragging = false;
    m_CenterProgress = false;
    SetTitle(centerIndex);
}

// At the first world the left index is -1, and Bind then clears that page instead of showing a
// world.
void SnapPagerController::PlacePages() {
    Bind(leftPage, centerIndex - 1);
    Bind(centerPage, centerIndex);
    Bind(rightPage, centerIndex + 1);
}

void SnapPagerController::Bind(FragmentPage* page, int32_t index) {
    if (!page) return;
    const GameWorld* world = index >= 0 ? playerProgress.GetWorldAtIndex(index) : nullptr;
    if (!world) {
        page->UnbindWorld();
    } else if (bindPage) {
        bindPage(page, world);
    } else {
        page->BindWorld(world);
    }
    // A page without a world is still moved to its slot, so it cannot cover a bound one.
    if (RectTransform* rect = page->Rect())
        rect->anchoredPosition = GetLocalPositionForFragmentAtIndex(index);
    page->GetNode()->localScale = {1, 1};
}

void SnapPagerController::SetTitle(int32_t index) {
    const GameWorld* world = playerProgress.GetWorldAtIndex(index);
    if (lbTitle && world) lbTitle->text = world->title;
}

float SnapPagerController::StripX() const { return m_Content ? m_Content->anchoredPosition.x : 0; }

void SnapPagerController::SetStripX(float x) {
    if (m_Content) m_Content->anchoredPosition = {x, m_Content->anchoredPosition.y};
}

// Zero at rest and positive when the strip is pulled right, towards the previous world. With
// centre 2 and width 1080, a strip at -2000 gives 160.
float SnapPagerController::CenterOffset() const {
    return StripX() + static_cast<float>(centerIndex) * static_cast<float>(CARD_WIDTH);
}

Vector2 SnapPagerController::GetLocalPositionForFragmentAtIndex(int32_t index) const {
    return {static_cast<float>(index) * static_cast<float>(CARD_WIDTH), 0};
}

// Constant speed whatever the direction: a full card takes 0.3 seconds, half a card 0.15.
float SnapPagerController::GetTimeToMove(float distance) const {
    return std::fabs(distance) * TIME_SCROLL_FULL_WIDTH / static_cast<float>(CARD_WIDTH);
}

const GameWorld* SnapPagerController::GetCurrentWorld() const {
    return playerProgress.GetWorldAtIndex(centerIndex);
}

GameLevelDataList* SnapPagerController::GetCurrentGameLevelDataList() const {
    return centerPage ? centerPage->gameLevelDataList.get() : nullptr;
}

Vector2 SnapPagerController::PointerInView(const PointerEvent& event) const {
    RectTransform* view = m_ViewRect ? m_ViewRect : GetNode()->GetComponent<RectTransform>();
    return view ? view->ScreenToLocal(event.position) : event.position;
}

// ---- Dragging ----

void SnapPagerController::OnBeginDrag(const PointerEvent& event) {
    // A snapping strip cannot be caught, since its arrival will still swap the pages and change
    // centerIndex.
    if (!acceptTouch || !event.IsPrimary() || m_CenterProgress || m_Dragging) return;
    m_PointerStartLocalCursor = PointerInView(event);
    m_Dragging = true;
    captureTime = Time::time();
    velocity = 0;
    if (onBusy) onBusy();
}

void SnapPagerController::OnDrag(const PointerEvent& event) {
    if (!acceptTouch || !event.IsPrimary() || !m_Dragging || m_CenterProgress) return;
    const Vector2 local = PointerInView(event);
    const float delta = local.x - m_PointerStartLocalCursor.x;
    SetStripX(std::clamp(StripX() + delta, minPositionX, maxPositionX));
    // The start point follows the pointer, so the next delta is the step since this event and not
    // the whole drag.
    m_PointerStartLocalCursor = local;
    // Whole milliseconds since the drag began, at least one so a drag within a frame is not infinite.
    const double ms = std::max(1.0, std::floor((Time::time() - captureTime) * 1000.0));
    velocity = delta / static_cast<float>(ms);
}

void SnapPagerController::OnEndDrag(const PointerEvent& event) {
    if (!acceptTouch || !event.IsPrimary() || !m_Dragging) return;
    m_Dragging = false;
    const float offset = CenterOffset();
    // A fast release is carried on for 150 ms. An offset of -300 at -2 units per ms projects to
    // -600, which passes 540 and turns the page, though the strip itself moved less.
    const float projected = std::fabs(velocity) > 0.05f ? offset + 150 * velocity : offset;
    const int32_t target = projected > 0 ? centerIndex - 1 : centerIndex + 1;
    // A target beyond either end fails here and takes the spring back below.
    if (std::fabs(projected) >= MAX_MOVE_DISTANCE && target >= 0 && target <= LastReachableIndex()) {
        m_CenterProgress = true;
        SetTitle(target);
        if (onPageChosen) onPageChosen(target);
        // The distance is what remains to the target's rest position. From -1500 to world 2 at
        // -2160 it is 660, or about 0.18 seconds.
        MoveTo(target, GetTimeToMove(StripX() + static_cast<float>(target) * static_cast<float>(CARD_WIDTH)));
        return;
    }
    // Spring back.
    m_CenterProgress = true;
    const float rest = -static_cast<float>(centerIndex) * static_cast<float>(CARD_WIDTH);
    const float time = GetTimeToMove(projected);
    // With no distance to cover there is no tween to wait for, so the completion runs at once.
    if (!m_Content || time <= 0) {
        SetStripX(rest);
        CompleteCenter();
        return;
    }
    UiTweens::AnchoredMove(m_Content, {rest, m_Content->anchoredPosition.y}, time).OnComplete([this] {
        CompleteCenter();
    });
}

// The flag is cleared before the callback, so the owner may start another page change from it.
// After a spring back the callback gets the unchanged index.
void SnapPagerController::CompleteCenter() {
    m_CenterProgress = false;
    if (onPageSettled) onPageSettled(centerIndex);
}

// Works for a direct neighbour only, because arriving rotates the three pages by one place.
// Callers set m_CenterProgress first, and centerIndex keeps the old world until the strip arrives.
void SnapPagerController::MoveTo(int32_t target, float time) {
    auto arrive = [this, target] {
        if (target > centerIndex) {
            FragmentPage* oldLeft = leftPage;
            leftPage = centerPage;
            centerPage = rightPage;
            rightPage = oldLeft;
            // Only the page that dropped off the far side is rebound. Going from 2 to 3, the page
            // that showed 1 moves to the right and takes world 4.
            Bind(rightPage, target + 1);
        } else {
            FragmentPage* oldRight = rightPage;
            rightPage = centerPage;
            centerPage = leftPage;
            leftPage = oldRight;
            Bind(leftPage, target - 1);
        }
        // Set after the direction test above, which needs the old centre, and before
        // CompleteCenter, which reports the new one.
        centerIndex = target;
        CompleteCenter();
    };
    const float x = -static_cast<float>(target) * static_cast<float>(CARD_WIDTH);
    if (!m_Content || time <= 0) {
        SetStripX(x);
        arrive();
        return;
    }
    UiTweens::AnchoredMove(m_Content, {x, m_Content->anchoredPosition.y}, time).OnComplete(arrive);
}

// ---- Buttons and keys ----

bool SnapPagerController::PageNext() { return PageTo(centerIndex + 1); }
bool SnapPagerController::PagePrev() { return PageTo(centerIndex - 1); }

bool SnapPagerController::PageTo(int32_t index) {
    if (!acceptTouch || IsBusy() || index < 0 || index > LastReachableIndex() || index == centerIndex)
        return false;
    // Called only once the request is accepted; CompleteCenter later answers it with
    // onPageSettled.
    if (onBusy) onBusy();
    SetTitle(index);
    if (onPageChosen) onPageChosen(index);
    if (std::abs(index - centerIndex) == 1) {
        m_CenterProgress = true;
        MoveTo(index, GetTimeToMove(StripX() + static_cast<float>(index) * static_cast<float>(CARD_WIDTH)));
        return true;
    }
    // Further than a neighbour: the pages are shown around it at once.
    centerIndex = index;
    // All three pages are rebound, as none may hold the right world after a longer jump.
    PlacePages();
    SetStripX(-static_cast<float>(centerIndex) * static_cast<float>(CARD_WIDTH));
    CompleteCenter();
    return true;
}
