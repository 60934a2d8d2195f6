#include "menus/UILevelItem.h"

#include "content/GameLevelDataList.h"
#include "content/GameWorld.h"
#include "content/PlayerProgress.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The number's edge in each state: the locked one greyed like its face.
const Color LOCKED_EDGE{0.36f, 0.39f, 0.46f, 1};
const Color OPEN_EDGE{0.12f, 0.25f, 0.55f, 1};
const Color DONE_EDGE{0.1f, 0.4f, 0.15f, 1};

}  // namespace

// Every level shows its number, so a player can tell where a locked or bonus level sits in the
// chapter; under it the won stars, the lock, or the play mark of the level to play next.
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
    auto setNumber = [this, &level](Color edge, float alpha) {
        if (!labelTitle) return;
        labelTitle->GetNode()->SetActive(true);
        labelTitle->text = level.title;
        labelTitle->outlineColor = edge;
        labelTitle->color = Color(1, 1, 1, alpha);
    };
    const bool treasure = level.thumbIndex == GameLevel::THUMB_BONUS;
    if (imgBadge) {
        imgBadge->GetNode()->SetActive(treasure && iconTreasure);
        imgBadge->texture = iconTreasure;
        imgBadge->color = level.isLocked ? Color(0.62f, 0.62f, 0.66f, 0.9f) : Color(1, 1, 1, 1);
    }
    if (level.isLocked) {
        setBackground(treasure ? bgLockedTreasure : bgLockedNormal);
        setIcon(iconLocked);
        if (panelStars) panelStars->SetActive(false);
        setNumber(LOCKED_EDGE, 0.85f);
        return;
    }
    if (currentWorld && level.levelID == config.levelID) {
        setBackground(bgUnlockedOnProgress);
        setIcon(iconOnProgress);
        if (panelStars) panelStars->SetActive(false);
        setNumber(OPEN_EDGE, 1);
        return;
    }
    setBackground(bgUnlocked);
    setIcon(nullptr);
    setNumber(DONE_EDGE, 1);
    const bool showStars = level.totalStar >= 1 && level.totalStar <= 3;
    if (panelStars) panelStars->SetActive(showStars);
    if (!showStars) return;
    Image* stars[] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i) {
        if (stars[i]) stars[i]->texture = i < level.totalStar ? starActive : star;
    }
}
