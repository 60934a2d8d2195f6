/*
 * Builds the profile card, hidden, and stores in the MenuController the nodes and labels that are
 * filled in later. Names and counts start empty or at zero, because nothing here reads the
 * player's data. Each button calls back into the controller through a lambda holding its raw
 * pointer, so the controller must be alive whenever a button can fire. The statistics section is
 * added last, on the same card.
 */
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuController.h"
#include "menus/MenuUi.h"
#include "menus/ProfileStatisticsController.h"

using namespace engine;
using namespace MenuUi;

// The profile: avatar, name, the player's stock and statistics, with the ways to change name and
// avatar and to see the best times.
void MainMenuPopups::BuildProfile(Node* layer, MenuController* c) {
    Node* card = PopupCard(layer, "PanelProfile", "Profile", {900, 1560});
    c->panelProfile = card;
    Image* frame =
        UiBuilder::AddImage(card, "Avatar Frame", "ui/round_green", {0.5f, 1}, {0, -290}, {240, 254});
    frame->raycastTarget = false;
    c->imgProfileThumb =
        UiBuilder::AddImage(frame->GetNode(), "Avatar", "avatars/00_girl", {0.5f, 0.5f}, {0, 6}, {190, 190});
    c->imgProfileThumb->raycastTarget = false;
    c->lbProfileUserName = Text(card, "Profile Name", "", 58, BROWN_TEXT, {0.5f, 1}, {0, -470}, {760, 80});
    c->lbProfileUserName->shrinkToFit = false;

    struct Stat {
        const char* icon;
        const char* round;
        // Address of a controller field, so the loop can store there the count label it creates
        // for this column.
        Label** label;
        float x;
    };
    // The columns step by 200, from -300 to 300, so the 150-wide holders are centred on the card
    // with 50 between them.
    const Stat stats[] = {{"ui/star_full", "", &c->lbProfileStar, -300},
                          {"ui/ic_undo", "ui/round_blue", &c->lbProfileUndo, -100},
                          {"ui/ic_hint", "ui/round_yellow", &c->lbProfileHint, 100},
                          {"ui/ic_shuffle", "ui/round_purple", &c->lbProfileShuffle, 300}};
    for (const Stat& s : stats) {
        Node* holder = UiBuilder::AddPanel(card, "Stat", {0.5f, 1}, {s.x, -620}, {150, 150});
        // An empty round means no disc behind the icon, as for the star, whose picture is then
        // drawn at 130 instead of 80.
        if (*s.round)
            UiBuilder::AddImage(holder, "Round", s.round, {0.5f, 0.5f}, {0, 0}, {130, 138})->raycastTarget =
                false;
        UiBuilder::AddImage(holder, "Icon", s.icon, {0.5f, 0.5f}, {0, 4},
                            {*s.round ? 80.0f : 130.0f, *s.round ? 80.0f : 130.0f})
            ->raycastTarget = false;
        *s.label = Text(card, "Stat Count", "0", 48, BROWN_TEXT, {0.5f, 1}, {s.x, -730}, {180, 60});
    }

    PillButton(card, "ButtonChangeName", "ui/btn_blue", "Edit name", BLUE_EDGE, {0.5f, 0}, {-190, 110},
               {340, 130}, [c] { c->OnButtonChangeNameClicked(); });
    PillButton(card, "ButtonChangeAvatar", "ui/btn_green", "Avatar", GREEN_EDGE, {0.5f, 0}, {190, 110},
               {340, 130}, [c] { c->OnButtonChangeAvatarClicked(); });
    RoundButton(card, "ButtonProfileClose", "ui/round_grey", "ui/ic_close", {1, 1}, {-30, -10}, 110,
                [c] { c->OnButtonProfileCloseClicked(); });
    // The layer goes along because the best-times popup is a card of its own there.
    c->profileStatistics = ProfileStatisticsController::Build(card, layer);
    card->SetActive(false);
}
