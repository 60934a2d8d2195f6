#include "menus/FragmentPage.h"

#include "content/GameLevelDataList.h"
#include "content/GameWorld.h"
#include "content/PlayerProgress.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "menus/UILevelItem.h"

using namespace engine;

RectTransform* FragmentPage::Rect() const { return GetNode()->GetComponent<RectTransform>(); }

void FragmentPage::NewBindGameWorld(const GameWorld* world) {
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
    if (content) content->SetActive(true);
    // The saved list, or the shipped one for a world never opened before (which becomes the
    // saved copy), so a freshly unlocked world never waits on a loading label.
    std::shared_ptr<GameLevelDataList> levels = GameLevelDataList::Obtain(playerProgress, world->worldID);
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
    const bool currentWorld = gameWorld && gameWorld->worldID == playerProgress.Config().worldID;
    for (size_t i = 0; i < n; ++i) {
        arrayLevels[i]->GetNode()->SetActive(true);
        arrayLevels[i]->BindGameLevel(levels[i], currentWorld);
        arrayLevels[i]->itemIndex = static_cast<int32_t>(i);
    }
    if (lbLoading) lbLoading->GetNode()->SetActive(false);
}
