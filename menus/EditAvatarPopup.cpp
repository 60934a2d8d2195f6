/*
 * Builds a grid of avatar buttons, each with a hidden or shown frame, and keeps the player's
 * choice in the settings. The stored index is the single source of the choice: opening the card
 * reads it to place the frame, and a tap writes it, tells the listener and closes the card. An
 * avatar's index is its position in the list given to Build, so reordering that list changes which
 * picture a stored choice means.
 */
#include "menus/EditAvatarPopup.h"

#include "content/Constant.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "menus/AvatarDataSource.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

EditAvatarPopup* EditAvatarPopup::Build(Node* layer, const std::vector<Picture>& avatars) {
    namespace L = MenuLayout;
    Node* card = PopupCard(layer, "PanelEditAvatar", "Avatar", L::EDIT_AVATAR_CARD);
    auto* p = card->AddComponent<EditAvatarPopup>();
    p->cancelable = false;
    const float middle = (L::AVATAR_COLUMNS - 1) / 2.0f;
    for (size_t i = 0; i < avatars.size(); ++i) {
        // Columns are centred on the card: with four of them middle would be 1.5, and avatar 5
        // would be column 1, row 1, half a pitch left of the centre.
        const float x = (static_cast<float>(i % L::AVATAR_COLUMNS) - middle) * L::AVATAR_PITCH;
        const float y = L::AVATAR_TOP_Y - static_cast<float>(i / L::AVATAR_COLUMNS) * L::AVATAR_PITCH;
        Button* b = UiBuilder::AddButton(card, "AvatarSelected", "ui/round_blue",
                                         {.anchor = Anchor::Top, .offset = {x, y}, .size = {180, 190}});
        Image* frame = UiBuilder::AddImage(b->GetNode(), "Chosen", "ui/card_active", {.size = {200, 210}});
        // The frame and the face lie over the button, so neither may take the tap meant for it.
        frame->raycastTarget = false;
        Image* face = UiBuilder::AddImage(b->GetNode(), "Avatar", "", {.offset = {0, 6}, .size = {140, 140}});
        face->texture = avatars[i];
        face->raycastTarget = false;
        auto* source = b->GetNode()->AddComponent<AvatarDataSource>();
        source->avaterIndex = static_cast<int32_t>(i);
        source->imgBackground = frame;
        p->avatarDataSources_.push_back(source);
        const int32_t index = source->avaterIndex;
        b->AddListener([p, index] { p->OnAvatarSelected(index); });
    }
    CloseButton(card, "ButtonEditAvatarClose", [p] { p->OnButtonEditAvatarCloseClicked(); });
    card->SetActive(false);
    return p;
}

void EditAvatarPopup::MarkCurrentAvatar() {
    // Nothing stored yet means the first avatar. A stored index beyond the list matches no button,
    // so no frame shows and MarkedAvatar gives -1.
    const int stored = Settings::GetInt(Constant::PREF_AVATAR_INDEX, 0);
    for (size_t i = 0; i < avatarDataSources_.size(); ++i) {
        Image* frame = avatarDataSources_[i] ? avatarDataSources_[i]->imgBackground : nullptr;
        if (!frame) continue;
        const bool chosen = static_cast<int>(i) == stored;
        if (frame->GetNode()->ActiveSelf() != chosen) frame->GetNode()->SetActive(chosen);
    }
}

int32_t EditAvatarPopup::MarkedAvatar() const {
    for (AvatarDataSource* source : avatarDataSources_) {
        if (source && source->imgBackground && source->imgBackground->GetNode()->ActiveSelf())
            return source->avaterIndex;
    }
    return -1;
}

// The frame is placed anew at each opening, since a tap stores the choice without moving it.
void EditAvatarPopup::OpenEditAvatar() {
    GetNode()->SetActive(true);
    MarkCurrentAvatar();
    Show();
}

void EditAvatarPopup::OnAvatarSelected(int32_t avatarIndex) {
    Settings::SetInt(Constant::PREF_AVATAR_INDEX, avatarIndex);
    // Saved before the listener runs, so it can read the new choice from the settings.
    Settings::Save();
    if (onAvatarChanged) onAvatarChanged();
    OnButtonEditAvatarCloseClicked();
}

void EditAvatarPopup::OnButtonEditAvatarCloseClicked() {
    MenuServices::PlayButtonClicked();
    Close();
}
