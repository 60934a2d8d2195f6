/*
 * Builds the themes card with its list controller and close button, hands card and controller to
 * the menu controller, and leaves the card inactive until it is opened.
 */
#include "engine/Node.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuController.h"
#include "menus/MenuUi.h"
#include "menus/ThemesPopupController.h"

using namespace engine;
using namespace MenuUi;

// Themes: the theme list fills this card.
void MainMenuPopups::BuildThemes(Node* layer, MenuController* c) {
    Node* card = PopupCard(layer, "PanelThemes", "Themes", {940, 1400});
    c->panelThemes = card;
    c->themesPopupController = ThemesPopupController::Build(card);
    RoundButton(card, "ButtonThemeClose", "ui/round_grey", "ui/ic_close", {1, 1}, {-30, -10}, 110,
                [c] { c->OnButtonThemeCloseClicked(); });
    card->SetActive(false);
}
