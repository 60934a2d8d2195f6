/*
 * Shows a chest that gives out one prize. Build creates the button, the chest's picture and a
 * result strip squeezed to no width; BindRewardBonus then fills the strip and stores the prize
 * with its handler. A click passes the prize to the handler, swaps the picture and stretches the
 * strip open. Until a handler is bound, clicks do nothing.
 */
#include "ui_kit/TreasureItem.h"

#include <memory>

#include "engine/Ease.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui_kit/MenuUi.h"

using namespace engine;

void TreasureItem::BindRewardBonus(const RewardBonus& reward,
                                   std::function<void(const RewardBonus&)> onSelected) {
    rewardBonus = reward;
    const std::string* icon = reward.bonusKind == RewardBonus::BONUS_KIND_COIN      ? &coinSprite
                              : reward.bonusKind == RewardBonus::BONUS_KIND_HINT    ? &hintSprite
                              : reward.bonusKind == RewardBonus::BONUS_KIND_UNDO    ? &undoSprite
                              : reward.bonusKind == RewardBonus::BONUS_KIND_SHUFFLE ? &shuffleSprite
                                                                                    : nullptr;
    // A kind outside the four above leaves the icon as it was, while the amount is still written.
    if (icon && imageBonusKind) imageBonusKind->SetPicture(*icon);
    if (labelAmount) {
        labelAmount->SetText(std::to_string(reward.amount));
        auto* rect = labelAmount->GetNode()->GetComponent<RectTransform>();
        // The strip is fitted around its contents: text 40 wide gives a label of 64, and with the
        // 56 wide icon the strip becomes 64 + 56 + 16 = 136. The label has to be set first,
        // because its width is part of the sum.
        rect->SetWidth(labelAmount->PreferredWidth() + 24);
        if (panelResult && imageBonusKind) {
            panelResult->GetComponent<RectTransform>()->SetWidth(
                rect->Width() + imageBonusKind->GetNode()->GetComponent<RectTransform>()->Width() + 16);
        }
    }
    // An empty handler does not clear one that was bound earlier.
    if (onSelected) onItemSelected = std::move(onSelected);
    if (auto* image = GetNode()->GetComponent<Image>()) image->SetPicture(lockChest);
}

void TreasureItem::OnButtonClicked() {
    if (!onItemSelected) return;
    // Forgotten before the call: a chest reports its prize once, whatever the handler does.
    auto selected = std::move(onItemSelected);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly for
    // the check at the top to work.
    onItemSelected = nullptr;
    // The handler must leave this item alive, as the lines below still use its members.
    selected(rewardBonus);
    if (auto* image = GetNode()->GetComponent<Image>()) image->SetPicture(openChest);
    if (panelResult) {
        panelResult->SetActive(true);
        // Grows from the zero width set in Build; OutBack runs slightly past full width before
        // settling.
        Tween::Scale(panelResult, {1, 1}, 0.15f, Ease::OutBack);
    }
    if (button) button->RemoveAllListeners();
}

TreasureItem* TreasureItem::Build(Node* parent, Vector2 size) {
    Button* button = UiBuilder::AddButton(parent, "Button", "ui/chest_closed", {0.5f, 0.5f}, {0, 0}, size);
    Node* node = button->GetNode();
    // The item sits on the button's own node, which is where the other methods look for the
    // chest's Image.
    auto* item = node->AddComponent<TreasureItem>();
    item->button = button;
    Image* strip = MenuUi::Pill(node, "Result", "ui/btn_orange", {0.5f, 0}, {0, 10}, {160, 70});
    strip->raycastTarget = false;
    item->panelResult = strip->GetNode();
    item->imageBonusKind = UiBuilder::AddImage(item->panelResult, "Kind", "", {0, 0.5f}, {40, 0}, {56, 56});
    item->imageBonusKind->raycastTarget = false;
    item->labelAmount =
        MenuUi::Text(item->panelResult, "Amount", "", 40, MenuUi::WHITE, {1, 0.5f}, {-50, 2}, {80, 60});
    // BindRewardBonus widens the label to its text, so the text does not have to shrink.
    item->labelAmount->shrinkToFit = false;
    // The strip stretches sideways from nothing when the chest opens.
    item->panelResult->localScale = {0, 1};
    button->AddListener([item] { item->OnButtonClicked(); });
    return item;
}
