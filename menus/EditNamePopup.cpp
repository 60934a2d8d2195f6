/*
 * Builds the name popup: a card with a text field, a save button and a close button, left
 * inactive. The InputField gets its two labels here and is kept as txtUserName on the
 * MenuController, whose handlers the buttons call.
 */
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBuilder.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuController.h"
#include "menus/MenuUi.h"

using namespace engine;
using namespace MenuUi;

// Name entry: a text field and save; an empty name is refused with a toast.
void MainMenuPopups::BuildEditName(Node* layer, MenuController* c) {
    Node* card = PopupCard(layer, "PanelEditName", "Your name", {900, 700});
    c->panelEditName = card;
    Image* field = UiBuilder::AddImage(card, "TxtUserName", "ui/btn_grey", {0.5f, 1}, {0, -300}, {720, 130});
    field->SetBorder(64, 0, 64, 0);
    // Turns the 64-unit borders into 64 * 130 / 128 = 65, half the field's height of 130, so a new
    // height needs a new factor.
    field->borderScale = 130.0f / 128.0f;
    field->color = Color(1, 1, 1, 0.9f);
    // Long names scroll out of the field's clip instead of spilling over the card.
    field->GetNode()->AddComponent<RectMask>();
    auto* input = field->GetNode()->AddComponent<InputField>();
    input->textLabel = Text(field->GetNode(), "Text", "", 52, BROWN_TEXT, {0.5f, 0.5f}, {0, 2}, {640, 100});
    // Shrinking would make a long name smaller instead of letting it run on into the clip.
    input->textLabel->shrinkToFit = false;
    // Same place, size and font size as the text label, so typed text appears where the hint
    // stood.
    input->placeholder = Text(field->GetNode(), "Placeholder", "Type a name", 52,
                              Color(0.5f, 0.45f, 0.4f, 0.7f), {0.5f, 0.5f}, {0, 2}, {640, 100});
    c->txtUserName = input;

    PillButton(card, "ButtonEditNameSave", "ui/btn_green", "Save", GREEN_EDGE, {0.5f, 0}, {0, 110},
               {420, 140}, [c] { c->OnButtonEditNameSaveClicked(); });
    RoundButton(card, "ButtonEditNameClose", "ui/round_grey", "ui/ic_close", {1, 1}, {-30, -10}, 110,
                [c] { c->OnButtonEditNameCloseClicked(); });
    card->SetActive(false);
}
