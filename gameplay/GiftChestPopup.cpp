/*
 * Builds the star chest's card on a UI layer and puts a PanelGiftChestController on that same
 * card. The parts that change later are handed to the controller through its fields, with the
 * rewards panel, stars text and message still empty, and both buttons call back into it. Card and
 * coin pill are left inactive, so building them shows nothing yet.
 */
#include <string>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/CoinPill.h"
#include "gameplay/GameLayout.h"
#include "gameplay/PanelGiftChestController.h"
#include "gameplay/ShopPopups.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

PanelGiftChestController* ShopPopups::BuildGiftChest(Node* layer, PlayerProgress& playerProgress) {
    Label* title = nullptr;
    Node* card = PopupCard(layer, "PanelGiftBox", "Star chest", GameLayout::STAR_CHEST_CARD, &title);
    auto* gift = card->AddComponent<PanelGiftChestController>(playerProgress);
    gift->lbTitle = title;
    Image* chest = UiBuilder::AddImage(card, "Chest", "ui/chest_open", {0.5f, 1}, {0, -330}, {300, 300});
    chest->raycastTarget = false;
    gift->imgChest = chest->GetNode();

    // What this chest gives, laid out when it is prepared.
    gift->panelRewards = UiBuilder::AddPanel(card, "Contents", {0.5f, 1}, {0, -590}, {800, 170});

    Image* frame = Pill(card, "ProgressBar", "ui/bar_frame", {0.5f, 1}, {0, -760}, {700, 64});
    frame->raycastTarget = false;
    gift->panelProgressBar = frame->GetNode()->GetComponent<RectTransform>();
    // The fill starts with no width, 6 units in from the frame's left end. Its 52 units of height
    // in the 64-unit frame leave the same 6 above and below.
    Image* fill = Pill(frame->GetNode(), "Progress", "ui/bar_fill_star", {0, 0.5f}, {6, 0}, {0, 52});
    fill->raycastTarget = false;
    gift->imgProgress = fill->GetNode()->GetComponent<RectTransform>();
    // With the pivot on the left edge a change of width moves the right end alone. A width of 688
    // would reach 6 units short of the 700-unit frame's right end.
    gift->imgProgress->pivot = {0, 0.5f};
    // The stars in numbers on the bar, with a star where the bar starts.
    UiBuilder::AddImage(frame->GetNode(), "Star", "ui/star_full", {0, 0.5f}, {10, 2}, {88, 88})
        ->raycastTarget = false;
    gift->lbProgress = Text(frame->GetNode(), "Stars", "", 40, WHITE, {0.5f, 0.5f}, {20, 2}, {400, 56});
    gift->lbProgress->outlineColor = ORANGE_EDGE;
    gift->lbProgress->outlineWidth = 4;
    gift->lbMessage = Text(card, "Message", "", 44, BROWN_TEXT, {0.5f, 1}, {0, -860}, {780, 110});
    gift->lbMessage->wrap = true;

    // The leading spaces in the caption leave room for the play icon at the button's left.
    gift->buttonWatchAd = PillButton(card, "ButtonWatchAd", "ui/btn_green", "   Open", GREEN_EDGE, {0.5f, 0},
                                     {0, 100}, {420, 140}, [gift] { gift->OnButtonWatchAdClicked(); });
    // A full chest opens for a video.
    UiBuilder::AddImage(gift->buttonWatchAd->GetNode(), "Video", "ui/ic_play", {0, 0.5f}, {90, 6}, {64, 64})
        ->raycastTarget = false;
    UiBuilder::AddButton(card, RoundButtonDef("ButtonGiftBoxClose", "ui/round_grey", "ui/ic_close",
                                              GameLayout::CLOSE_BUTTON_INSET,
                                              [gift] { gift->OnButtonGiftBoxCloseClicked(); }));
    card->SetActive(false);

    // The pill hangs on the layer, not on the card, so hiding the card doesn't hide it and it
    // needs its own switch.
    gift->coinPill = UiBuilder::AddPanel(layer, "GiftBoxCoin", GameLayout::SHOP_COIN);
    gift->labelCoin = CoinPill(gift->coinPill, "Coins", {0.5f, 0.5f}, {0, 0}, PlayerCoins(playerProgress));
    gift->coinPill->SetActive(false);
    return gift;
}
