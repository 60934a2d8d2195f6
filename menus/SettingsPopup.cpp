#include "engine/Node.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuController.h"
#include "menus/MenuUi.h"

using namespace engine;
using namespace MenuUi;

// Settings: the four switches, how to play, the outside links and the high-contrast choice.
void MainMenuPopups::BuildSettings(Node* layer, MenuController* c) {
    Node* card = PopupCard(layer, "PanelSettings", "Settings", {900, 1240});
    c->panelSettings = card;
    c->soundEnableSprite = Texture::Load("ui/ic_sound_on");
    c->soundDisableSprite = Texture::Load("ui/ic_sound_off");
    c->musicEnableSprite = Texture::Load("ui/ic_music_on");
    c->musicDisableSprite = Texture::Load("ui/ic_music_off");
    c->vibraEnableSprite = Texture::Load("ui/ic_vibration_on");
    c->vibraDisableSprite = Texture::Load("ui/ic_vibration_off");
    c->fairEnableSprite = Texture::Load("ui/ic_fair_on");
    c->fairDisableSprite = Texture::Load("ui/ic_fair_off");

    struct Switch {
        const char* name;
        const char* round;
        const char* caption;
        float x;
    };
    const Switch switches[] = {{"ButtonSettingsSound", "ui/round_blue", "Sound", -315},
                               {"ButtonSettingsMusic", "ui/round_purple", "Music", -105},
                               {"ButtonSettingsVibra", "ui/round_green", "Vibration", 105},
                               {"ButtonSettingsFair", "ui/round_yellow", "Fair deals", 315}};
    for (const Switch& s : switches) {
        Button* b = RoundButton(card, s.name, s.round, "ui/ic_sound_on", {0.5f, 1}, {s.x, -250}, 170, {});
        Image* face = b->GetNode()->FindChild("Icon")->GetComponent<Image>();
        Text(card, std::string(s.caption) + " Caption", s.caption, 38, BROWN_TEXT, {0.5f, 1}, {s.x, -370},
             {205, 50});
        const std::string name = s.name;
        if (name == "ButtonSettingsSound") {
            c->buttonSettingsSound = face;
            b->AddListener([c] { c->OnButtonSettingsSoundClicked(); });
        } else if (name == "ButtonSettingsMusic") {
            c->buttonSettingsMusic = face;
            b->AddListener([c] { c->OnButtonSettingsMusicClicked(); });
        } else if (name == "ButtonSettingsVibra") {
            c->buttonSettingsVibra = face;
            b->AddListener([c] { c->OnButtonSettingsVibraClicked(); });
        } else {
            c->buttonSettingsFair = face;
            b->AddListener([c] { c->OnButtonSettingsFairClicked(); });
        }
    }

    PillButton(card, "ButtonSettingsGamePlay", "ui/btn_green", "How to play", GREEN_EDGE, {0.5f, 1},
               {0, -500}, {640, 130}, [c] { c->OnButtonSettingsGamePlayClicked(); });
    PillButton(card, "ButtonSettingsRateUs", "ui/btn_orange", "Rate us", ORANGE_EDGE, {0.5f, 1}, {-170, -650},
               {320, 120}, [c] { c->OnButtonSettingsRateUsClicked(); });
    PillButton(card, "ButtonSettingsMoreGames", "ui/btn_blue", "More games", BLUE_EDGE, {0.5f, 1},
               {170, -650}, {320, 120}, [c] { c->OnButtonSettingsMoreGamesClicked(); });
    PillButton(card, "ButtonSettingsContactUs", "ui/btn_blue", "Contact", BLUE_EDGE, {0.5f, 1}, {-170, -790},
               {320, 120}, [c] { c->OnButtonSettingsContactUsClicked(); });
    PillButton(card, "ButtonSettingsFollowUs", "ui/btn_blue", "Follow us", BLUE_EDGE, {0.5f, 1}, {170, -790},
               {320, 120}, [c] { c->OnButtonSettingsFollowUsClicked(); });
    Button* contrast =
        PillButton(card, "ButtonSettingsContrast", "ui/btn_blue", "High contrast: Off", BLUE_EDGE, {0.5f, 1},
                   {0, -930}, {640, 120}, [c] { c->OnButtonSettingsContrastClicked(); });
    c->labelSettingsContrast = contrast->GetNode()->FindChild("Label")->GetComponent<Label>();
    PillButton(card, "ButtonSettingsPrivacy", "ui/btn_grey", "Privacy", Color(0.3f, 0.3f, 0.35f, 1),
               {0.5f, 1}, {0, -1070}, {320, 110}, [c] { c->OnButtonSettingsPrivacyClicked(); });
    RoundButton(card, "ButtonSettingsClose", "ui/round_grey", "ui/ic_close", {1, 1}, {-30, -10}, 110,
                [c] { c->OnButtonSettingsCloseClicked(); });
    card->SetActive(false);
}
