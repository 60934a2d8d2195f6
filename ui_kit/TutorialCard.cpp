/*
 * Builds the how-to-play card and hands back plain pointers to its panel and its controller.
 * Nothing plays yet: the scene that opens the card has to activate the panel, then call
 * PrepareTutorial and StartPlayTutorial on the controller. The close button only runs the given
 * callback, so stopping the demonstration is up to that callback.
 */
#include "ui_kit/TutorialCard.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/TutorialController.h"

using namespace engine;
using namespace MenuUi;

TutorialCard TutorialCard::Build(Node* layer, Node* sceneRoot, std::function<void()> onClose) {
    TutorialCard result;
    Node* card = PopupCard(layer, "PanelTutorial", "How to play", {940, 1560});
    result.panel = card;
    Image* frame =
        UiBuilder::AddImage(card, "Tutorial Screen", "ui/panel", {0.5f, 0.5f}, {0, 150}, {780, 780});
    frame->SetBorder(60, 60, 60, 60);
    frame->borderScale = 0.5f;
    frame->raycastTarget = false;
    Node* screen = UiBuilder::AddPanel(frame->GetNode(), "Screen", {0.5f, 0.5f}, {0, 0}, {720, 720});
    // The board itself is created under the scene root; the card only gets the image that shows
    // the tutorial camera's picture.
    result.controller = TutorialBuilder::Build(sceneRoot, screen);
    Label* text = Text(card, "Message", "Tap a free tile to move it to the tray. Three alike clear!", 44,
                       BROWN_TEXT, {0.5f, 0}, {0, 360}, {800, 130});
    text->wrap = true;
    // The keyboard's way through the game, for a player at a desktop.
    Label* keys = Text(card, "Keys", KEYS_TEXT, 34, BROWN_TEXT, {0.5f, 0}, {0, 175}, {820, 200});
    keys->wrap = true;
    RoundButton(card, "ButtonTutorialClose", "ui/round_grey", "ui/ic_close", {1, 1}, {-30, -10}, 110,
                std::move(onClose));
    card->SetActive(false);
    return result;
}
