/*
 * Fills one page with a world's level buttons, in one of several states: bound, locked with a
 * preview, waiting for levels, or empty. NewBindGameWorld picks the locked state itself and leaves
 * the rest to BindWorld, which gets the level list and passes it to RefreshUI. The buttons are a
 * fixed set that is reused, so each state has to show or hide all of them, along with the lock and
 * the labels the state before may have left on.
 */
#include "menus/FragmentPage.h"

#include <algorithm>
#include <optional>

#include "content/GameLevelDataList.h"
#include "content/GameWorld.h"
#include "content/PlayerProgress.h"
#include "content/RequestUrl.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "menus/UILevelItem.h"

using namespace engine;

RectTransform* FragmentPage::Rect() const { return GetNode()->GetComponent<RectTransform>(); }

void FragmentPage::NewBindGameWorld(const GameWorld* world) {
    if (world && world->isLocked) {
        gameWorld = world;
        // Without a list RefreshUI returns at once, so a later refresh can't replace the locked
        // preview with playable levels.
        gameLevelDataList.reset();
        if (lbLockMessage) {
            lbLockMessage->GetNode()->SetActive(true);
            lbLockMessage->SetText(LockMessageFor(*world));
        }
        if (imgLock) imgLock->GetNode()->SetActive(true);
        if (lbLoading) lbLoading->GetNode()->SetActive(false);
        ShowPreview(*world);
        return;
    }
    BindWorld(world);
}

std::string FragmentPage::LockMessageFor(const GameWorld& world) const {
    // Ends as the world listed just before this one: for worlds 1, 2 and 3, asking about 3 leaves
    // 2. The first world has none and gets the general message.
    const GameWorld* before = nullptr;
    if (playerProgress.gameWorldDataList) {
        for (const GameWorld& w : playerProgress.gameWorldDataList->dataList) {
            if (w.worldID == world.worldID) break;
            before = &w;
        }
    }
    if (!before || before->title.empty()) return "Win the chapter before this one to open it";
    return "Win every level of " + before->title + " to open this chapter";
}

// Read without writing anything: a locked world gets its saved copy when it opens.
void FragmentPage::ShowPreview(const GameWorld& world) {
    std::optional<GameLevelDataList> levels;
    // The saved copy comes first; the shipped text is read only when there's none. If neither
    // gives a list, no level is shown.
    if (auto saved = world.LoadLocal(playerProgress)) levels = std::move(*saved);
    if (!levels) {
        if (auto text = Resources::LoadText(RequestUrl::GetGameLevelUrl(world.worldID))) {
            levels = GameLevelDataList::FromJsonText(*text, nullptr);
        }
    }
    // The smallest of the three limits: 20 levels on 12 buttons still show 8, and a world of 5
    // shows 5.
    const size_t shown = levels ? std::min({levels->dataList.size(), arrayLevels.size(), PREVIEW_LEVELS}) : 0;
    if (content) content->SetActive(shown > 0);
    for (size_t i = 0; i < arrayLevels.size(); ++i) {
        arrayLevels[i]->GetNode()->SetActive(i < shown);
        if (i >= shown) continue;
        GameLevel level = levels->dataList[i];
        // Locks a copy made for the preview, whatever the list says, so no level of a locked world
        // looks open.
        level.isLocked = true;
        arrayLevels[i]->BindGameLevel(level, false);
        arrayLevels[i]->itemIndex = static_cast<int32_t>(i);
    }
}

void FragmentPage::BindWorld(const GameWorld* world) {
    gameWorld = world;
    if (!world) {
        UnbindWorld();
        return;
    }
    if (lbLockMessage) lbLockMessage->GetNode()->SetActive(false);
    if (imgLock) imgLock->GetNode()->SetActive(false);
    // A preview without levels hides the whole content node, so it has to be shown again here.
    if (content) content->SetActive(true);
    // The saved list, or the shipped one for a world never opened before (which becomes the
    // saved copy), so a freshly unlocked world never waits on a loading label.
    std::shared_ptr<GameLevelDataList> levels = GameLevelDataList::Obtain(playerProgress, world->worldID);
    if (levels && !levels->dataList.empty()) {
        // The page shares ownership of the list, which keeps it alive for later calls to
        // RefreshUI.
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
        // UnbindWorld leaves the label fully transparent, so making its node active wouldn't be
        // enough to show it.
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
    // Buttons beyond the list may still show a longer world bound earlier.
    for (size_t i = n; i < arrayLevels.size(); ++i) arrayLevels[i]->GetNode()->SetActive(false);
    // Tells the buttons whether this is the world the player's progress stands in.
    const bool currentWorld = gameWorld && gameWorld->worldID == playerProgress.Config().worldID;
    for (size_t i = 0; i < n; ++i) {
        arrayLevels[i]->GetNode()->SetActive(true);
        arrayLevels[i]->BindGameLevel(levels[i], currentWorld);
        arrayLevels[i]->itemIndex = static_cast<int32_t>(i);
    }
    if (lbLoading) lbLoading->GetNode()->SetActive(false);
}
