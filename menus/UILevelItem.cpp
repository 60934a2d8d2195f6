#include "menus/UILevelItem.h"

#include "content/GameLevelDataList.h"
#include "content/GameWorld.h"
#include "content/PlayerProgress.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void UILevelItem::BindGameLevel(const GameLevel& level, bool currentWorld) {
    gameLevel = std::make_unique<GameLevel>(level);
    const GameConfig& config = playerProgress.Config();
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
