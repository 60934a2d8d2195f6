/*
 * Builds the card that points to other games, wires its two buttons to the popup's own methods and
 * leaves it hidden until it is shown.
 */
#include "menus/MoreGamesPopup.h"

#include "content/RequestUrl.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

MoreGamesPopup* MoreGamesPopup::Build(Node* layer) {
    Node* card = PopupCard(layer, "PanelMoreGames", "More games", MenuLayout::MORE_GAMES_CARD);
    // The popup is a component of its own card, so the button handlers below can hold the bare
    // pointer p: the buttons sit on the same card.
    auto* p = card->AddComponent<MoreGamesPopup>();
    p->cancelable = false;
    LabelStyle message = BodyStyle(48, BROWN_TEXT);
    message.wrap = true;
    AddLabel(card, "Message", "Like Tessera? Our other puzzle games are waiting for you.", message,
             {.offset = {0, 40}, .size = {700, 200}});
    PillButton(card,
               ButtonDef{.name = "ButtonMoreGamesTryNow",
                         .picture = "ui/btn_green",
                         .place = MenuLayout::FOOT_BUTTON,
                         .onClick = [p] { p->OnButtonMoreGamesTryNowClicked(); }},
               "Try now", GREEN_EDGE);
    CloseButton(card, "ButtonMoreGamesClose", [p] { p->OnButtonMoreGamesCloseClicked(); });
    card->SetActive(false);
    return p;
}

// This handler doesn't call Close, so following the link is kept apart from dismissing the card.
void MoreGamesPopup::OnButtonMoreGamesTryNowClicked() {
    MenuServices::OpenLinkOrTell(RequestUrl::MORE_GAMES_URL);
}

void MoreGamesPopup::OnButtonMoreGamesCloseClicked() { Close(); }
