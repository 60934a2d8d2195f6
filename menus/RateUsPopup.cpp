/*
 * Lays out the rating card, hands it to the controller as panelRateUs and leaves it inactive; the
 * stars are plain pictures that take no input, so only the two buttons lead anywhere.
 */
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuController.h"
#include "menus/MenuUi.h"

using namespace engine;
using namespace MenuUi;

// The rate request: five stars, rate or later.
void MainMenuPopups::BuildRateUs(Node* layer, MenuController* c) {
    Node* card = PopupCard(layer, "PanelRateUs", "Enjoying Tessera?", {880, 760});
    c->panelRateUs = card;
    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 centres the row on the middle star: x runs -280, -140, 0, 140, 280,
        // leaving 10 between pictures 130 wide.
        UiBuilder::AddImage(card, "Star", "ui/star_full", {0.5f, 1},
                            {(static_cast<float>(i) - 2) * 140, -260}, {130, 130})
            ->raycastTarget = false;
    }
    Label* text = Text(card, "Message", "Tell us with a rating. It helps a lot!", 46, BROWN_TEXT,
                       {0.5f, 0.5f}, {0, -20}, {720, 140});
    text->wrap = true;
    PillButton(card, "ButtonRateUs", "ui/btn_green", "Rate", GREEN_EDGE, {0.5f, 0}, {0, 110}, {420, 140},
               [c] { c->OnButtonRateUsClicked(); });
    RoundButton(card, "ButtonRateUsClose", "ui/round_grey", "ui/ic_close", {1, 1}, {-30, -10}, 110,
                [c] { c->OnButtonRateUsCloseClicked(); });
    card->SetActive(false);
}
