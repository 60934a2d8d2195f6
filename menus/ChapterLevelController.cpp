/*
 * Fills the level selection's pages and reacts to its buttons. Start hooks into the pager, and a
 * frame later AsyncDelayUpdateUI picks the opening world, lets the pager bind the pages and closes
 * the full-screen popup. From then on the pager moves the pages and reports back: a chosen page
 * updates centerIndex, title and arrows, a settled one updates the page fields. Two flags hold off
 * input, suspendLayout while pages move and leaving_ once the scene is being left. A tapped level
 * passes through the GlobalData selection into the new game.
 */
#include "menus/ChapterLevelController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/GameLevelDataList.h"
#include "content/GameWorld.h"
#include "content/GlobalData.h"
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
#include "menus/MenuServices.h"
#include "menus/SnapPagerController.h"

using namespace engine;

// ---- One level button ----

void UILevelItem::BindGameLevel(const GameLevel& level, bool currentWorld) {
    // The button keeps its own copy, which the click handler reads later. A change in the level
    // list therefore shows up here only after another bind, as RefreshUI does.
    gameLevel = std::make_unique<GameLevel>(level);
    const GameConfig& config = *GlobalData::gameConfig;
    auto setBackground = [this](const Picture& picture) {
        if (imgBackground) imgBackground->texture = picture;
    };
    auto setIcon = [this](const Picture& picture) {
        if (!imgIcon) return;
        imgIcon->texture = picture;
        // Buttons are bound again and again, so a null picture also hides the icon left by an
        // earlier level.
        imgIcon->GetNode()->SetActive(picture != nullptr);
    };
    // The lock is tested before the current level, so a locked level shows its lock even if it is
    // the one in the record.
    if (level.isLocked) {
        const bool treasure = level.thumbIndex == GameLevel::THUMB_BONUS;
        setBackground(treasure ? bgLockedTreasure : bgLockedNormal);
        setIcon(treasure ? iconTreasure : iconLocked);
        if (panelStars) panelStars->SetActive(false);
        if (labelTitle) labelTitle->GetNode()->SetActive(false);
        return;
    }
    // A matching level ID is not enough: the page must also show the player's own world.
    if (currentWorld && level.levelID == config.levelID) {
        setBackground(bgUnlockedOnProgress);
        setIcon(iconOnProgress);
        if (panelStars) panelStars->SetActive(false);
        if (labelTitle) labelTitle->GetNode()->SetActive(false);
        return;
    }
    setBackground(bgUnlocked);
    setIcon(nullptr);
    if (labelTitle) {
        labelTitle->GetNode()->SetActive(true);
        labelTitle->text = level.title;
    }
    // Zero stars, or a count outside 1 to 3, hides the whole row. With totalStar 2 the loop below
    // gives full, full, empty.
    const bool showStars = level.totalStar >= 1 && level.totalStar <= 3;
    if (panelStars) panelStars->SetActive(showStars);
    if (!showStars) return;
    Image* stars[] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i) {
        if (stars[i]) stars[i]->texture = i < level.totalStar ? starActive : star;
    }
}

// ---- One page ----

RectTransform* FragmentPage::Rect() const { return GetNode()->GetComponent<RectTransform>(); }

void FragmentPage::NewBindGameWorld(const GameWorld* world) {
    // A locked world loads no level list; hiding content takes all its level buttons away at once.
    // A null world falls through to BindWorld, which clears the page.
    if (world && world->isLocked) {
        gameWorld = world;
        if (lbLockMessage) lbLockMessage->GetNode()->SetActive(true);
        if (imgLock) imgLock->GetNode()->SetActive(true);
        if (content) content->SetActive(false);
        if (lbLoading) lbLoading->GetNode()->SetActive(false);
        return;
    }
    BindWorld(world);
}

void FragmentPage::BindWorld(const GameWorld* world) {
    gameWorld = world;
    if (!world) {
        UnbindWorld();
        return;
    }
    if (lbLockMessage) lbLockMessage->GetNode()->SetActive(false);
    if (imgLock) imgLock->GetNode()->SetActive(false);
    // Shown again because a locked world bound to this page earlier would have hidden it.
    if (content) content->SetActive(true);
    // The saved list, or the shipped one for a world never opened before (which becomes the
    // saved copy), so a freshly unlocked world never waits on a loading label.
    std::shared_ptr<GameLevelDataList> levels = GameLevelDataList::Obtain(world->worldID);
    // An empty list is treated like a missing one: the loading label shows instead of a blank
    // grid.
    if (levels && !levels->dataList.empty()) {
        gameLevelDataList = levels;
        RefreshUI();
    } else {
        gameLevelDataList.reset();
        HideContentForLoading();
    }
}

void FragmentPage::HideContentForLoading() {
    for (UILevelItem* item : arrayLevels) item->GetNode()->SetActive(false);
    if (lbLoading) {
        lbLoading->GetNode()->SetActive(true);
        Color c = lbLoading->color;
        // UnbindWorld hides the label through its alpha, so activating the node alone would leave
        // it invisible.
        c.a = 1;
        lbLoading->color = c;
    }
}

void FragmentPage::UnbindWorld() {
    for (UILevelItem* item : arrayLevels) item->GetNode()->SetActive(false);
    if (lbLoading) {
        Color c = lbLoading->color;
        c.a = 0;
        lbLoading->color = c;
    }
    if (lbLockMessage) lbLockMessage->GetNode()->SetActive(false);
    if (imgLock) imgLock->GetNode()->SetActive(false);
    gameWorld = nullptr;
    gameLevelDataList.reset();
}

void FragmentPage::RefreshUI() {
    if (!gameLevelDataList) return;
    const auto& levels = gameLevelDataList->dataList;
    // The shorter of buttons and levels decides. With 20 buttons and 15 levels, buttons 15 to 19
    // are hidden; levels beyond the last button are not shown.
    const size_t n = std::min(levels.size(), arrayLevels.size());
    for (size_t i = n; i < arrayLevels.size(); ++i) arrayLevels[i]->GetNode()->SetActive(false);
    const bool currentWorld = gameWorld && gameWorld->worldID == GlobalData::gameConfig->worldID;
    for (size_t i = 0; i < n; ++i) {
        arrayLevels[i]->GetNode()->SetActive(true);
        arrayLevels[i]->BindGameLevel(levels[i], currentWorld);
        // The position in the level list, which becomes selectedGameLevelIndex when the button is
        // tapped.
        arrayLevels[i]->itemIndex = static_cast<int32_t>(i);
    }
    if (lbLoading) lbLoading->GetNode()->SetActive(false);
}

// ---- The pager ----

float ChapterLevelController::GetTimeToMove(float distance) {
    // The sign is dropped, so both directions take equally long: half a card, 540 units, takes 540
    // * 0.3 / 1080 = 0.15 seconds.
    return std::fabs(distance) * TIME_SCROLL_FULL_WIDTH / static_cast<float>(CARD_WIDTH);
}

void ChapterLevelController::Start() {
    if (pager) {
        // Locked worlds show their lock; the strip may be dragged 150 past the reachable ends.
        pager->bounceDistance = maxPositionX;
        pager->bindPage = [](FragmentPage* page, const GameWorld* world) { page->NewBindGameWorld(world); };
        // From here until shortly after the page settles, the arrow buttons do nothing.
        pager->onBusy = [this] { suspendLayout = true; };
        pager->onPageChosen = [this](int32_t target) {
            centerIndex = target;
            ValidateButtonStatus();
            UpdateTitle();
        };
        pager->onPageSettled = [this](int32_t) {
            // The pager may have swapped its page roles, so the fields are copied before the
            // arrows work again; centerPage must be the page on view when a level is tapped.
            TakePagesFromPager();
            StartRoutine(AsyncDelayActivePager(0.1f));
        };
    }
    StartRoutine(AsyncDelayUpdateUI());
}

void ChapterLevelController::TakePagesFromPager() {
    if (!pager) return;
    leftPage = pager->leftPage;
    centerPage = pager->centerPage;
    rightPage = pager->rightPage;
}

Routine ChapterLevelController::AsyncDelayUpdateUI() {
    co_await WaitFrameDuration();
    const int32_t count = GlobalData::gameWorldDataList
                              ? static_cast<int32_t>(GlobalData::gameWorldDataList->dataList.size())
                              : 0;
    // A record whose world left the catalogue opens on the first world.
    const int32_t i = std::max(0, GlobalData::GetConfigGameWorldIndex());
    centerIndex = i;
    // One world past the player's own, but not past the last. With 10 worlds, index 3 gives 4 and
    // index 9 stays 9; with no worlds it is 0.
    maxWorldIndex = std::min(i + 1, std::max(0, count - 1));
    if (pager) {
        // The limit is set before the pages are prepared, and the index is read back afterwards
        // because the pager has the final say on the opening world.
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
    const GameWorld* world = GlobalData::GetWorldAtIndex(centerIndex);
    if (lbChapterTitle) lbChapterTitle->text = world ? world->longtitle : "";
}

void ChapterLevelController::ValidateButtonStatus() {
    // An arrow disappears at its end of the reachable range. Both depend on centerIndex and
    // maxWorldIndex, so this runs after either changes.
    if (prevButton) prevButton->GetNode()->SetActive(centerIndex != 0);
    if (nextButton) nextButton->GetNode()->SetActive(centerIndex != maxWorldIndex);
}

Routine ChapterLevelController::AsyncDelayActivePager(float seconds) {
    co_await WaitSeconds(seconds);
    suspendLayout = false;
}

void ChapterLevelController::OnButtonNextClicked() {
    // centerIndex is not changed here; the pager's onPageChosen does that, so buttons and drags
    // share one path.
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
    // An unbound button is answered like a locked one. leaving_ is untouched, so the player can go
    // on choosing.
    if (!item || !item->gameLevel || item->gameLevel->isLocked) {
        MenuServices::PlayPieceReturn();
        MenuServices::ShowToastDialog("Locked level...", 2);
        return;
    }
    if (leaving_) return;
    leaving_ = true;
    MenuServices::PlayGameLevelItemClicked();
    // Level and index are copied because the popup's callback may run after the button has been
    // bound to something else.
    const GameLevel level = *item->gameLevel;
    const int32_t itemIndex = item->itemIndex;
    MenuServices::ShowFullScreenPopup("Loading...", [this, level, itemIndex] {
        GameConfig& config = *GlobalData::gameConfig;
        // A negative level ID means the record has no current level yet, so the first level opened
        // becomes it and is saved.
        if (config.levelID < 0) {
            config.levelID = level.levelID;
            GlobalData::UpdateGameConfig();
        }
        // The list, world and level index are set together before the game is prepared, so that
        // they describe the same choice.
        GlobalData::selectedGameLevelDataList = centerPage->gameLevelDataList;
        GlobalData::selectedGameWorldIndex = centerIndex;
        GlobalData::selectedGameLevelIndex = itemIndex;
        const GameWorld* world = GlobalData::GetWorldAtIndex(centerIndex);
        if (!world) return;
        StartRoutine(MenuController::AsyncPrepareNewGame(*world, level));
        leaving_ = false;
    });
}

void ChapterLevelController::OnButtonFinishedAllClicked() {
    const GameConfig& config = *GlobalData::gameConfig;
    if (!centerPage->gameWorld || centerPage->gameWorld->worldID != config.worldID) return;
    auto levels = centerPage->gameLevelDataList;
    if (!levels || levels->dataList.empty()) return;
    auto& list = levels->dataList;
    // Every level but the last is won: locked or starless ones get 3 stars, earned stars stay.
    // Stars 2, 0 and a locked last level become 2, 3 and an unlocked last level with its stars as
    // they were.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i].isLocked || list[i].totalStar == 0) {
            list[i].isLocked = false;
            list[i].totalStar = 3;
        }
    }
    list.back().isLocked = false;
    // The list and the record are both saved before the redraw, which reads the new levelID to
    // mark the last level as current.
    levels->Save(config.worldID);
    GlobalData::gameConfig->levelID = list.back().levelID;
    GlobalData::UpdateGameConfig();
    centerPage->RefreshUI();
}
