/*
 * Builds the popup that advertises the other games and hands its card to the menu controller
 * through panelMoreGames. Both buttons only call back into that controller, which decides what
 * happens.
 */
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuController.h"
#include "menus/MenuUi.h"

using namespace engine;
using namespace MenuUi;

// More games: a word about the maker's other games and the way to their store page.
void MainMenuPopups::BuildMoreGames(Node* layer, MenuController* c) {
    Node* card = PopupCard(layer, "PanelMoreGames", "More games", {860, 680});
    c->panelMoreGames = card;
    Label* text = Text(card, "Message", "Like Tessera? Our other puzzle games are waiting for you.", 48,
                       BROWN_TEXT, {0.5f, 0.5f}, {0, 40}, {700, 200});
    text->wrap = true;
    PillButton(card, "ButtonMoreGamesTryNow", "ui/btn_green", "Try now", GREEN_EDGE, {0.5f, 0}, {0, 110},
               {420, 140}, [c] { c->OnButtonMoreGamesTryNowClicked(); });
    // The buttons capture the bare controller pointer, so the controller must live as long as they
    // do.
    RoundButton(card, "ButtonMoreGamesClose", "ui/round_grey", "ui/ic_close", {1, 1}, {-30, -10}, 110,
                [c] { c->OnButtonMoreGamesCloseClicked(); });
    // The card starts hidden and has to be activated to be seen.
    card->SetActive(false);
}
