/*
 * Plays a chest's opening as a routine: after a wait it writes the amount and swaps the picture,
 * then slides the prize into place while fading it in.
 */
#include "menus/DailyChestItem.h"

#include <string>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void DailyChestItem::OpenChest(int32_t numberOfCoin) { StartRoutine(AsyncOpenChest(numberOfCoin)); }

Routine DailyChestItem::AsyncOpenChest(int32_t numberOfCoin) {
    co_await WaitFrameDuration();
    if (lbAmount) lbAmount->text = "x" + std::to_string(numberOfCoin);
    // The open chest takes the closed one's box: our pictures share one size and aspect.
    if (imgBackground && chestOpen) imgBackground->texture = chestOpen;
    if (imgPlay) imgPlay->GetNode()->SetActive(false);
    if (!imgBagged) co_return;
    // The two tweens start together, last 0.2 seconds each and aren't awaited, so the routine ends
    // before the prize has settled.
    if (auto* rect = imgBagged->GetComponent<RectTransform>()) {
        UiTweens::AnchoredMove(rect, {targetPositionX, targetPositionY}, 0.2f, Ease::OutCubic);
    }
    if (auto* group = imgBagged->GetComponent<CanvasGroup>()) UiTweens::GroupFade(group, 1, 0.2f);
}
