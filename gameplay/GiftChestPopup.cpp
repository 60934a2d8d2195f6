#include <string>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/GameLayout.h"
#include "gameplay/PanelGiftChestController.h"
#include "gameplay/ShopPopups.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

PanelGiftChestController* ShopPopups::BuildGiftChest(Node* layer) {
    Label* title = nullptr;
    Node* card = PopupCard(layer, "PanelGiftBox", "Star chest", GameLayout::STAR_CHEST_CARD, &title);
    auto* gift = card->AddComponent<PanelGiftChestController>();
    gift->lbTitle = title;
    UiBuilder::AddImage(card, "Chest", "ui/chest_open", {0.5f, 1}, {0, -330}, {300, 300})->raycastTarget =
        false;

    // Contents: coins, then the three boosters with their counts on badges.
    Node* contents = UiBuilder::AddPanel(card, "Contents", {0.5f, 1}, {0, -590}, {800, 170});
    UiBuilder::AddImage(contents, "Coin", "ui/coin", {0.5f, 0.5f}, {-300, 0}, {120, 120})->raycastTarget =
        false;
    gift->lbCoinBg =
        Title(contents, "Coin Shadow", "0", 54, ORANGE_EDGE, {0.5f, 0.5f}, {-300, -78}, {170, 70});
    gift->lbCoin = gift->lbCoinBg;
    struct Booster {
        const char* round;
        const char* icon;
        Label** badge;
        float x;
    };
    const Booster boosters[] = {{"ui/round_blue", "ui/ic_undo", &gift->baggedUndo, -90},
                                {"ui/round_yellow", "ui/ic_hint", &gift->baggedHint, 100},
                                {"ui/round_purple", "ui/ic_shuffle", &gift->baggedShufle, 290}};
    for (const Booster& b : boosters) {
        Image* round = UiBuilder::AddImage(contents, "Booster", b.round, {0.5f, 0.5f}, {b.x, 0}, {130, 138});
        round->raycastTarget = false;
        UiBuilder::AddImage(round->GetNode(), "Icon", b.icon, {0.5f, 0.5f}, {0, 4}, {76, 76})->raycastTarget =
            false;
        Image* badge = Pill(round->GetNode(), "Badge", "ui/btn_red", {1, 1}, {-14, -16}, {72, 72});
        badge->raycastTarget = false;
        badge->borderScale = 72.0f / 128.0f;
        *b.badge = Text(badge->GetNode(), "Count", "0", 40, WHITE, {0.5f, 0.5f}, {0, 3}, {64, 64});
    }

    Image* frame = Pill(card, "ProgressBar", "ui/bar_frame", {0.5f, 1}, {0, -760}, {700, 64});
    frame->raycastTarget = false;
    gift->panelProgressBar = frame->GetNode()->GetComponent<RectTransform>();
    Image* fill = Pill(frame->GetNode(), "Progress", "ui/bar_fill_star", {0, 0.5f}, {6, 0}, {0, 52});
    fill->raycastTarget = false;
    gift->imgProgress = fill->GetNode()->GetComponent<RectTransform>();
    gift->imgProgress->pivot = {0, 0.5f};
    gift->lbMessage = Text(card, "Message", "", 44, BROWN_TEXT, {0.5f, 1}, {0, -860}, {780, 110});
    gift->lbMessage->wrap = true;

    gift->buttonWatchAd = PillButton(card, "ButtonWatchAd", "ui/btn_green", "Open", GREEN_EDGE, {0.5f, 0},
                                     {0, 100}, {420, 140}, [gift] { gift->OnButtonWatchAdClicked(); });
    UiBuilder::AddButton(card, RoundButtonDef("ButtonGiftBoxClose", "ui/round_grey", "ui/ic_close",
                                              GameLayout::CLOSE_BUTTON_INSET,
                                              [gift] { gift->OnButtonGiftBoxCloseClicked(); }));
    card->SetActive(false);
    return gift;
}
