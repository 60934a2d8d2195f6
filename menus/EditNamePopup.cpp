/*
 * Builds the name card and carries the typed text from its field to the settings. Opening fills
 * the field and gives it the keyboard focus; saving cleans the text, stores it, tells the listener
 * and closes through the same handler as the close button. A refused name leaves the card open
 * with the text as typed.
 */
#include "menus/EditNamePopup.h"

#include <optional>
#include <string>

#include "content/Constant.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBuilder.h"
#include "menus/MenuController.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

EditNamePopup* EditNamePopup::Build(Node* layer) {
    Node* card = PopupCard(layer, "PanelEditName", "Your name", MenuLayout::EDIT_NAME_CARD);
    auto* p = card->AddComponent<EditNamePopup>();
    const Vector2 field = MenuLayout::NAME_FIELD;
    // A white field with a brown rim: something to write in, not a grey button.
    Image* rim = UiBuilder::AddImage(
        card, "Field Rim", "ui/round_rect",
        {.anchor = Anchor::Top, .offset = {0, -300}, .size = {field.x + 12, field.y + 12}});
    rim->SetBorder(24, 24, 24, 24);
    rim->borderScale = 1.6f;
    rim->color = Color(0.66f, 0.45f, 0.27f, 1);
    rim->raycastTarget = false;
    // Twelve units smaller than the rim each way, which leaves the brown showing as an edge.
    Image* back = UiBuilder::AddImage(card, "TxtUserName", "ui/round_rect",
                                      {.anchor = Anchor::Top, .offset = {0, -300}, .size = field});
    back->SetBorder(24, 24, 24, 24);
    back->borderScale = 1.4f;
    back->color = Color(1, 1, 1, 1);
    // Long names scroll out of the field's clip instead of spilling over the card.
    back->GetNode()->AddComponent<RectMask>();
    auto* input = back->GetNode()->AddComponent<InputField>();
    LabelStyle typed = BodyStyle(52, BROWN_TEXT);
    // Shrinking would squeeze a long name to fit the line; at a fixed size it runs past the edge
    // and the mask cuts it.
    typed.shrinkToFit = false;
    // Shared by the text and the placeholder, so the hint stands just where typing will appear.
    const Place line{.offset = {0, 2}, .size = {field.x - 80, field.y - 30}};
    input->textLabel = AddLabel(back->GetNode(), "Text", "", typed, line);
    input->placeholder = AddLabel(back->GetNode(), "Placeholder", "Type a name",
                                  BodyStyle(52, Color(0.5f, 0.45f, 0.4f, 0.7f)), line);
    p->txtUserName_ = input;

    PillButton(card,
               ButtonDef{.name = "ButtonEditNameSave",
                         .picture = "ui/btn_green",
                         .place = MenuLayout::FOOT_BUTTON,
                         .onClick = [p] { p->OnButtonEditNameSaveClicked(); }},
               "Save", GREEN_EDGE);
    CloseButton(card, "ButtonEditNameClose", [p] { p->OnButtonEditNameCloseClicked(); });
    card->SetActive(false);
    return p;
}

void EditNamePopup::OpenEditName(const std::string& currentName) {
    GetNode()->SetActive(true);
    if (txtUserName_) txtUserName_->SetText(currentName);
    Show();
    // Typing goes into the field from the first key, while the card is still popping in.
    OnPanelEditNameShowCompleted();
}

// Runs up to twice for one opening, at once and when the show completes, and again on a tap beside
// the card. The test leaves a field that already has the focus alone.
void EditNamePopup::OnPanelEditNameShowCompleted() {
    if (txtUserName_ && EventSystem::Focused() != txtUserName_) EventSystem::Focus(txtUserName_);
}

void EditNamePopup::OnButtonEditNameSaveClicked() {
    // A missing field counts as a refused name.
    std::optional<std::string> name =
        txtUserName_ ? MenuController::CleanUserName(txtUserName_->Text()) : std::nullopt;
    if (!name) {
        // The click is played here because this path never reaches the close handler, which plays
        // it for a saved name.
        MenuServices::PlayButtonClicked();
        MenuServices::ShowToastDialog(Constant::ERROR_USER_NAME_EMPTY, 2);
        return;
    }
    // The cleaned name is stored, not the raw text of the field.
    Settings::SetString(Constant::PREF_USER_NAME, *name);
    Settings::Save();
    if (onNameSaved) onNameSaved();
    OnButtonEditNameCloseClicked();
}

void EditNamePopup::OnButtonEditNameCloseClicked() {
    MenuServices::PlayButtonClicked();
    // Gives the focus back only if this field holds it, so typing doesn't go on into a closed card
    // and another field isn't disturbed.
    if (txtUserName_ && EventSystem::Focused() == txtUserName_) EventSystem::Focus(nullptr);
    Close();
}
