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

using namespace engine;

// ---- One level button ----

void UILevelItem::BindGameLevel(const GameLevel& level, bool currentWorld) {
    gameLevel = std::make_unique<GameLevel>(level);
    const GameConfig& config = *GlobalData::gameConfig;
    auto setBackground = [this](const Picture& picture) {
        if (imgBackground) imgBackground->texture = picture;
    };
    auto setIcon = [this](const Picture& picture) {
        if (!imgIcon) return;
        imgIcon->texture = picture;
        imgIcon->GetNode()->SetActive(picture != nullptr);
    };
    if (level.isLocked) {
        const bool treasure = level.thumbIndex == GameLevel::THUMB_BONUS;
        setBackground(treasure ? bgLockedTreasure : bgLockedNormal);
        setIcon(treasure ? iconTreasure : iconLocked);
        if (panelStars) panelStars->SetActive(false);
        if (labelTitle) labelTitle->GetNode()->SetActive(false);
        return;
    }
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
    gameWorld = world;
    if (!world) {
        UnbindWorld();
        return;
    }
    if (world->isLocked) {
        if (lbLockMessage) lbLockMessage->GetNode()->SetActive(true);
        if (imgLock) imgLock->GetNode()->SetActive(true);
        if (content) content->SetActive(false);
        if (lbLoading) lbLoading->GetNode()->SetActive(false);
        return;
    }
    if (lbLockMessage) lbLockMessage->GetNode()->SetActive(false);
    if (imgLock) imgLock->GetNode()->SetActive(false);
    if (content) content->SetActive(true);
    // The saved list, or the shipped one for a world never opened before (which becomes the
    // saved copy), so a freshly unlocked world never waits on a loading label.
    std::shared_ptr<GameLevelDataList> levels = GameLevelDataList::Obtain(world->worldID);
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
    const size_t n = std::min(levels.size(), arrayLevels.size());
    for (size_t i = n; i < arrayLevels.size(); ++i) arrayLevels[i]->GetNode()->SetActive(false);
    const bool currentWorld = gameWorld && gameWorld->worldID == GlobalData::gameConfig->worldID;
    for (size_t i = 0; i < n; ++i) {
        arrayLevels[i]->GetNode()->SetActive(true);
        arrayLevels[i]->BindGameLevel(levels[i], currentWorld);
        arrayLevels[i]->itemIndex = static_cast<int32_t>(i);
    }
    if (lbLoading) lbLoading->GetNode()->SetActive(false);
}

// ---- The pager ----

float ChapterLevelController::GetTimeToMove(float distance) {
    return std::fabs(distance) * TIME_SCROLL_FULL_WIDTH / static_cast<float>(CARD_WIDTH);
}

float ChapterLevelController::PageX(FragmentPage* page) const { return page->Rect()->anchoredPosition.x; }

void ChapterLevelController::SetPageX(FragmentPage* page, float x) {
    page->Rect()->anchoredPosition = {x, 0};
}

void ChapterLevelController::Start() { StartRoutine(AsyncDelayUpdateUI()); }

Routine ChapterLevelController::AsyncDelayUpdateUI() {
    co_await WaitFrameDuration();
    const int32_t count = GlobalData::gameWorldDataList
                              ? static_cast<int32_t>(GlobalData::gameWorldDataList->dataList.size())
                              : 0;
    // A record whose world left the catalogue opens on the first world.
    const int32_t i = std::max(0, GlobalData::GetConfigGameWorldIndex());
    centerIndex = i;
    maxWorldIndex = std::min(i + 1, std::max(0, count - 1));
    UpdateTitle();
    centerPage->NewBindGameWorld(GlobalData::GetWorldAtIndex(i));
    SetPageX(centerPage, 0);
    BindLeftPage(i - 1);
    BindRightPage(i + 1);
    ValidateButtonStatus();
    MenuServices::CloseFullScreenPopup({});
}

void ChapterLevelController::UpdateTitle() {
    const GameWorld* world = GlobalData::GetWorldAtIndex(centerIndex);
    if (lbChapterTitle) lbChapterTitle->text = world ? world->longtitle : "";
}

void ChapterLevelController::BindLeftPage(int32_t k) {
    if (k < 0) {
        leftPage->UnbindWorld();
        return;
    }
    leftPage->NewBindGameWorld(GlobalData::GetWorldAtIndex(k));
    SetPageX(leftPage, -positionX);
    leftPage->GetNode()->localScale = {1, 1};
}

void ChapterLevelController::BindRightPage(int32_t k) {
    const GameWorld* world = GlobalData::GetWorldAtIndex(k);
    if (!world) {
        rightPage->UnbindWorld();
        return;
    }
    rightPage->NewBindGameWorld(world);
    SetPageX(rightPage, positionX);
    rightPage->GetNode()->localScale = {1, 1};
}

void ChapterLevelController::ValidateButtonStatus() {
    if (prevButton) prevButton->GetNode()->SetActive(centerIndex != 0);
    if (nextButton) nextButton->GetNode()->SetActive(centerIndex != maxWorldIndex);
}

Routine ChapterLevelController::AsyncDelayActivePager(float seconds) {
    co_await WaitSeconds(seconds);
    suspendLayout = false;
}

void ChapterLevelController::OnButtonNextClicked() {
    if (suspendLayout || centerIndex + 1 > maxWorldIndex) return;
    MenuServices::PlayButtonClicked();
    suspendLayout = true;
    const Vector2 squeezed{2, 0.75f};
    RectTransform* right = rightPage->Rect();
    right->anchoredPosition = {PageX(rightPage) * 2, 0};
    rightPage->GetNode()->localScale = squeezed;
    UiTweens::AnchoredMove(right, {0, 0}, 0.3f);
    Tween::Scale(rightPage->GetNode(), {1, 1}, 0.3f);
    UiTweens::AnchoredMove(centerPage->Rect(), {-positionDoubleX, 0}, 0.3f).OnComplete([this] {
        OnMoveLeftFinished();
    });
    Tween::Scale(centerPage->GetNode(), squeezed, 0.3f);
    centerIndex += 1;
    ValidateButtonStatus();
    UpdateTitle();
}

void ChapterLevelController::OnButtonPrevClicked() {
    if (suspendLayout || centerIndex - 1 < 0) return;
    MenuServices::PlayButtonClicked();
    suspendLayout = true;
    const Vector2 squeezed{2, 0.75f};
    RectTransform* left = leftPage->Rect();
    left->anchoredPosition = {PageX(leftPage) * 2, 0};
    leftPage->GetNode()->localScale = squeezed;
    UiTweens::AnchoredMove(left, {0, 0}, 0.3f);
    Tween::Scale(leftPage->GetNode(), {1, 1}, 0.3f);
    UiTweens::AnchoredMove(centerPage->Rect(), {positionDoubleX, 0}, 0.3f).OnComplete([this] {
        OnMoveRightFinished();
    });
    Tween::Scale(centerPage->GetNode(), squeezed, 0.3f);
    centerIndex -= 1;
    ValidateButtonStatus();
    UpdateTitle();
}

void ChapterLevelController::OnMoveLeftFinished() {
    // The squeeze of the pages may still have its last frame to run: it must not undo the reset below.
    for (FragmentPage* page : {leftPage, centerPage, rightPage}) Tween::KillAll(page->GetNode());
    FragmentPage* oldLeft = leftPage;
    leftPage = centerPage;
    centerPage = rightPage;
    rightPage = oldLeft;
    SetPageX(centerPage, 0);
    centerPage->GetNode()->localScale = {1, 1};
    BindRightPage(centerIndex + 1);
    SetPageX(leftPage, -positionX);
    SetPageX(rightPage, positionX);
    leftPage->GetNode()->localScale = {1, 1};
    rightPage->GetNode()->localScale = {1, 1};
    StartRoutine(AsyncDelayActivePager(0.1f));
}

void ChapterLevelController::OnMoveRightFinished() {
    // The squeeze of the pages may still have its last frame to run: it must not undo the reset below.
    for (FragmentPage* page : {leftPage, centerPage, rightPage}) Tween::KillAll(page->GetNode());
    FragmentPage* oldRight = rightPage;
    rightPage = centerPage;
    centerPage = leftPage;
    leftPage = oldRight;
    SetPageX(centerPage, 0);
    centerPage->GetNode()->localScale = {1, 1};
    BindLeftPage(centerIndex - 1);
    SetPageX(leftPage, -positionX);
    SetPageX(rightPage, positionX);
    leftPage->GetNode()->localScale = {1, 1};
    rightPage->GetNode()->localScale = {1, 1};
    StartRoutine(AsyncDelayActivePager(0.1f));
}

Vector2 ChapterLevelController::PointerInView(const PointerEvent& event) const {
    return viewRect ? viewRect->ScreenToLocal(event.position) : event.position;
}

void ChapterLevelController::OnBeginDrag(const PointerEvent& event) {
    if (!event.IsPrimary() || suspendLayout || cachePointer != -1) return;
    suspendLayout = true;
    cachePointer = event.pointerId;
    m_PointerStartLocalCursor = PointerInView(event);
    captureTime = Time::time();
    velocity = 0;
}

void ChapterLevelController::OnDrag(const PointerEvent& event) {
    if (!suspendLayout || event.pointerId != cachePointer) return;
    const Vector2 local = PointerInView(event);
    float delta = local.x - m_PointerStartLocalCursor.x;
    const float x = PageX(centerPage);
    if (centerIndex == 0 && x + delta >= maxPositionX) {
        delta = maxPositionX - x;
    } else if (centerIndex == maxWorldIndex && x + delta <= -maxPositionX) {
        delta = -maxPositionX - x;
    }
    for (FragmentPage* page : {centerPage, rightPage, leftPage}) SetPageX(page, PageX(page) + delta);
    m_PointerStartLocalCursor = local;
    // Whole milliseconds since the drag began, at least one so a drag within a frame is not infinite.
    const double ms = std::max(1.0, std::floor((Time::time() - captureTime) * 1000.0));
    velocity = delta / static_cast<float>(ms);
}

void ChapterLevelController::Recentre(float time) {
    UiTweens::AnchoredMove(leftPage->Rect(), {-positionX, 0}, time);
    UiTweens::AnchoredMove(rightPage->Rect(), {positionX, 0}, time);
    UiTweens::AnchoredMove(centerPage->Rect(), {0, 0}, time).OnComplete([this] {
        StartRoutine(AsyncDelayActivePager(0.1f));
    });
}

void ChapterLevelController::OnEndDrag(const PointerEvent& event) {
    if (!suspendLayout || event.pointerId != cachePointer) return;
    cachePointer = -1;
    const float b = PageX(centerPage);
    const float projected = std::fabs(velocity) > 0.05f ? b + 150 * velocity : b;
    if (std::fabs(projected) >= MAX_MOVE_DISTANCE) {
        const int32_t target = projected > 0 ? centerIndex - 1 : centerIndex + 1;
        if (target >= 0 && target <= maxWorldIndex) {
            centerIndex = target;
            ValidateButtonStatus();
            UpdateTitle();
            const float time = GetTimeToMove(projected);
            auto rotateLater = [this](bool toRight) {
                Tween::Delay(GetNode(), 0.1f, [this, toRight] {
                    if (toRight) {
                        OnMoveRightFinished();
                    } else {
                        OnMoveLeftFinished();
                    }
                });
            };
            if (projected > 0) {
                UiTweens::AnchoredMove(leftPage->Rect(), {0, 0}, time);
                UiTweens::AnchoredMove(centerPage->Rect(), {positionX, 0}, time).OnComplete([rotateLater] {
                    rotateLater(true);
                });
            } else {
                UiTweens::AnchoredMove(rightPage->Rect(), {0, 0}, time);
                UiTweens::AnchoredMove(centerPage->Rect(), {-positionX, 0}, time).OnComplete([rotateLater] {
                    rotateLater(false);
                });
            }
            return;
        }
    }
    Recentre(GetTimeToMove(b));
}

// ---- Leaving ----

void ChapterLevelController::OnButtonBackClicked() {
    if (leaving_) return;
    leaving_ = true;
    MenuServices::ShowFullScreenPopup("Loading...", [] { Scenes::LoadAsync(SceneNames::MAINMENU); });
}

void ChapterLevelController::OnGameLevelItemClicked(Node* gameObjectItem) {
    UILevelItem* item = gameObjectItem ? gameObjectItem->GetComponent<UILevelItem>() : nullptr;
    if (!item || !item->gameLevel || item->gameLevel->isLocked) {
        MenuServices::PlayPieceReturn();
        MenuServices::ShowToastDialog("Locked level...", 2);
        return;
    }
    if (leaving_) return;
    leaving_ = true;
    MenuServices::PlayGameLevelItemClicked();
    const GameLevel level = *item->gameLevel;
    const int32_t itemIndex = item->itemIndex;
    MenuServices::ShowFullScreenPopup("Loading...", [this, level, itemIndex] {
        GameConfig& config = *GlobalData::gameConfig;
        if (config.levelID < 0) {
            config.levelID = level.levelID;
            GlobalData::UpdateGameConfig();
        }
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
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i].isLocked || list[i].totalStar == 0) {
            list[i].isLocked = false;
            list[i].totalStar = 3;
        }
    }
    list.back().isLocked = false;
    levels->Save(config.worldID);
    GlobalData::gameConfig->levelID = list.back().levelID;
    GlobalData::UpdateGameConfig();
    centerPage->RefreshUI();
}
