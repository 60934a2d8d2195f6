/*
 * Builds the avatar popup from the MenuController's arrayAvatars, one button per texture in rows
 * of four. Each button carries an AvatarDataSource with its index and frame, which is also added
 * to the controller's avatarDataSources, and a press passes the index to OnAvatarSelected. The
 * array has to be filled before the build, or the card shows no choices.
 */
#include <string>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuController.h"
#include "menus/MenuUi.h"

using namespace engine;
using namespace MenuUi;

// The avatar choice: a grid of every avatar, the chosen one framed.
void MainMenuPopups::BuildEditAvatar(Node* layer, MenuController* c) {
    Node* card = PopupCard(layer, "PanelEditAvatar", "Avatar", {940, 1120});
    c->panelEditAvatar = card;
    const int columns = 4;
    for (size_t i = 0; i < c->arrayAvatars.size(); ++i) {
        // Subtracting 1.5 centres the four columns at x = -307.5, -102.5, 102.5 and 307.5. The row
        // comes from whole-number division before the cast: i = 5 is column 1, row 1, at (-102.5,
        // -475).
        const float x = (static_cast<float>(i % columns) - 1.5f) * 205;
        const float y = -270 - static_cast<float>(i / columns) * 205;
        Button* b =
            UiBuilder::AddButton(card, "AvatarSelected", "ui/round_blue", {0.5f, 1}, {x, y}, {180, 190});
        Image* frame =
            UiBuilder::AddImage(b->GetNode(), "Chosen", "ui/card_active", {0.5f, 0.5f}, {0, 0}, {200, 210});
        frame->raycastTarget = false;
        Image* face = UiBuilder::AddImage(b->GetNode(), "Avatar", "", {0.5f, 0.5f}, {0, 6}, {140, 140});
        face->texture = c->arrayAvatars[i];
        face->raycastTarget = false;
        auto* source = b->GetNode()->AddComponent<AvatarDataSource>();
        source->avaterIndex = static_cast<int32_t>(i);
        source->imgBackground = frame;
        c->avatarDataSources.push_back(source);
        const int32_t index = source->avaterIndex;
        b->AddListener([c, index] { c->OnAvatarSelected(index); });
    }
    RoundButton(card, "ButtonEditAvatarClose", "ui/round_grey", "ui/ic_close", {1, 1}, {-30, -10}, 110,
                [c] { c->OnButtonEditAvatarCloseClicked(); });
    card->SetActive(false);
}
