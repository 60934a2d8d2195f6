/*
 * Runs the level selection: it turns pages through the pager, keeps the title and arrows in step
 * with the chosen world, and hands a picked level over to the game. Start attaches the pager's
 * callbacks, then a routine sets the reachable range and has the pages prepared. While a page
 * moves, suspendLayout blocks the arrow handlers; leaving_ holds off a second exit while one is
 * under way.
 */
#include "menus/ChapterLevelController.h"
#include "menus/FragmentPage.h"
#include "menus/UILevelItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/GameLevelDataList.h"
#include "content/GameWorld.h"
#include "content/PlayerProgress.h"
#include "content/SceneNames.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "menus/MenuController.h"
#include "menus/SnapPagerController.h"
#include "ui_kit/MenuServices.h"

using namespace engine;

// ---- The pager ----

float ChapterLevelController::GetTimeToMove(float distance) {
    // Constant speed, whatever the direction: a distance of 540 or -540 takes 540 * 0.3 / 1080 =
    // 0.15 seconds.
    return std::fabs(distance) * TIME_SCROLL_FULL_WIDTH / static_cast<float>(CARD_WIDTH);
}

void ChapterLevelController::Start() {
    if (pager) {
        // Locked worlds show their lock; the strip may be dragged 150 past the reachable ends.
        pager->bounceDistance = maxPositionX;
        pager->bindPage = [](FragmentPage* page, const GameWorld* world) { page->NewBindGameWorld(world); };
        pager->onBusy = [this] { suspendLayout = true; };
        // The index, arrows and title change as soon as a page is chosen; the page pointers wait
        // for onPageSettled.
        pager->onPageChosen = [this](int32_t target) {
            centerIndex = target;
            ValidateButtonStatus();
            UpdateTitle();
        };
        pager->onPageSettled = [this](int32_t) {
            TakePagesFromPager();
            // The arrow handlers stay blocked for another 0.1 seconds after the page has settled.
            StartRoutine(AsyncDelayActivePager(0.1f));
        };
    }
    StartRoutine(AsyncDelayUpdateUI());
}

// Keeps centerPage equal to the pager's centre page, because a level click and the finish-all
// button read their levels from it.
void ChapterLevelController::TakePagesFromPager() {
    if (!pager) return;
    leftPage = pager->leftPage;
    centerPage = pager->centerPage;
    rightPage = pager->rightPage;
}

Routine ChapterLevelController::AsyncDelayUpdateUI() {
    co_await WaitFrameDuration();
    const int32_t count = playerProgress.gameWorldDataList
                              ? static_cast<int32_t>(playerProgress.gameWorldDataList->dataList.size())
                              : 0;
    // A record whose world left the catalogue opens on the first world.
    const int32_t i = std::max(0, playerProgress.GetConfigGameWorldIndex());
    centerIndex = i;
    // One world past the player's own can be reached, but not past the last: with 5 worlds, i = 2
    // gives 3 and i = 4 stays 4. The inner max keeps an empty catalogue at 0 instead of -1.
    maxWorldIndex = std::min(i + 1, std::max(0, count - 1));
    if (pager) {
        // The pager gets its limit before it prepares the pages; the index it then reports
        // replaces the one set above.
        pager->maxReachableIndex = maxWorldIndex;
        pager->PrepareFragments();
        centerIndex = pager->GetCurrentWorldIndex();
        TakePagesFromPager();
    }
    UpdateTitle();
    ValidateButtonStatus();
    MenuServices::CloseFullScreenPopup({});
}

void ChapterLevelController::UpdateTitle() {
    const GameWorld* world = playerProgress.GetWorldAtIndex(centerIndex);
    if (lbChapterTitle) lbChapterTitle->text = world ? world->longtitle : "";
}

// Call this after a change of centerIndex or maxWorldIndex: each arrow is hidden at its own end of
// the range.
void ChapterLevelController::ValidateButtonStatus() {
    if (prevButton) prevButton->GetNode()->SetActive(centerIndex != 0);
    if (nextButton) nextButton->GetNode()->SetActive(centerIndex != maxWorldIndex);
}

Routine ChapterLevelController::AsyncDelayActivePager(float seconds) {
    co_await WaitSeconds(seconds);
    suspendLayout = false;
}

void ChapterLevelController::OnButtonNextClicked() {
    // LevelPagerInput calls this too, whether or not the arrow is shown, so the range is checked
    // again here.
    if (suspendLayout || centerIndex + 1 > maxWorldIndex || !pager) return;
    MenuServices::PlayButtonClicked();
    pager->PageNext();
}

void ChapterLevelController::OnButtonPrevClicked() {
    if (suspendLayout || centerIndex - 1 < 0 || !pager) return;
    MenuServices::PlayButtonClicked();
    pager->PagePrev();
}

// ---- Leaving ----

void ChapterLevelController::OnButtonBackClicked() {
    if (leaving_) return;
    leaving_ = true;
    MenuServices::ShowFullScreenPopup("Loading...", [] { Scenes::LoadAsync(SceneNames::MAINMENU); });
}

void ChapterLevelController::OnGameLevelItemClicked(Node* gameObjectItem) {
    UILevelItem* item = gameObjectItem ? gameObjectItem->GetComponent<UILevelItem>() : nullptr;
    // An item with no level bound to it is answered like a locked one.
    if (!item || !item->gameLevel || item->gameLevel->isLocked) {
        MenuServices::PlayPieceReturn();
        MenuServices::ShowToastDialog("Locked level...", 2);
        return;
    }
    if (leaving_) return;
    leaving_ = true;
    MenuServices::PlayGameLevelItemClicked();
    // Copied by value, so the callback does not depend on what the item holds when it runs.
    const GameLevel level = *item->gameLevel;
    const int32_t itemIndex = item->itemIndex;
    MenuServices::ShowFullScreenPopup("Loading...", [this, level, itemIndex] {
        GameConfig& config = playerProgress.Config();
        // A levelID of 0 or more is left as it is, so opening an earlier level does not move the
        // player's record back.
        if (config.levelID < 0) {
            config.levelID = level.levelID;
            playerProgress.UpdateGameConfig();
        }
        playerProgress.selectedGameLevelDataList = centerPage->gameLevelDataList;
        playerProgress.selectedGameWorldIndex = centerIndex;
        playerProgress.selectedGameLevelIndex = itemIndex;
        const GameWorld* world = playerProgress.GetWorldAtIndex(centerIndex);
        if (!world) return;
        StartRoutine(MenuController::AsyncPrepareNewGame(*world, level));
        leaving_ = false;
    });
}

void ChapterLevelController::OnButtonFinishedAllClicked() {
    const GameConfig& config = playerProgress.Config();
    // Acts only while the centre page shows the world of the player's record.
    if (!centerPage->gameWorld || centerPage->gameWorld->worldID != config.worldID) return;
    auto levels = centerPage->gameLevelDataList;
    if (!levels || levels->dataList.empty()) return;
    auto& list = levels->dataList;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        // Levels already won keep their stars; only locked or starless ones are raised to 3.
        if (list[i].isLocked || list[i].totalStar == 0) {
            list[i].isLocked = false;
            list[i].totalStar = 3;
        }
    }
    // The last level is just unlocked, with its stars untouched, and becomes the record's level
    // below.
    list.back().isLocked = false;
    levels->Save(config.worldID);
    playerProgress.Config().levelID = list.back().levelID;
    playerProgress.UpdateGameConfig();
    centerPage->RefreshUI();
}
