#include "menus/SettingsPopup.h"

#include <string>

#include "board_view/ContrastChoice.h"
#include "content/GlobalData.h"
#include "content/RequestUrl.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "menus/TutorialPopup.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

SettingsPopup* SettingsPopup::Build(Node* layer) {
    namespace L = MenuLayout;
    Node* card = PopupCard(layer, "PanelSettings", "Settings", L::SETTINGS_CARD);
    auto* p = card->AddComponent<SettingsPopup>();
    // A tap beside the card does nothing; the back key presses its close button.
    p->cancelable = false;

    struct Row {
        const char* name;
        const char* round;
        const char* caption;
        Switch* target;
        const char* on;
        const char* off;
        void (SettingsPopup::*onClick)();
    };
    const Row rows[] = {
        {"ButtonSettingsSound", "ui/round_blue", "Sound", &p->sound_, "ui/ic_sound_on", "ui/ic_sound_off",
         &SettingsPopup::OnButtonSettingsSoundClicked},
        {"ButtonSettingsMusic", "ui/round_purple", "Music", &p->music_, "ui/ic_music_on", "ui/ic_music_off",
         &SettingsPopup::OnButtonSettingsMusicClicked},
        {"ButtonSettingsVibra", "ui/round_green", "Vibration", &p->vibra_, "ui/ic_vibration_on",
         "ui/ic_vibration_off", &SettingsPopup::OnButtonSettingsVibraClicked},
        {"ButtonSettingsFair", "ui/round_yellow", "Fair deals", &p->fair_, "ui/ic_fair_on", "ui/ic_fair_off",
         &SettingsPopup::OnButtonSettingsFairClicked},
    };
    for (const Row& row : rows) {
        row.target->on = Texture::Load(row.on);
        row.target->off = Texture::Load(row.off);
    }
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const float x = L::SWITCH_X[i];
        auto handler = row.onClick;
        Button* b = UiBuilder::AddButton(
            card, RoundButtonDef(row.name, row.round, "ui/ic_sound_on",
                                 L::Round(Anchor::Top, {x, L::SWITCH_ROW_Y}, L::SWITCH_SIZE),
                                 [p, handler] { (p->*handler)(); }));
        row.target->face = b->GetNode()->FindChild("Icon")->GetComponent<Image>();
        AddLabel(card, std::string(row.caption) + " Caption", row.caption, BodyStyle(38, BROWN_TEXT),
                 {.anchor = Anchor::Top, .offset = {x, L::SWITCH_CAPTION_Y}, .size = L::SWITCH_CAPTION_BOX});
    }

    const float left = -L::LINK_COLUMN_X, right = L::LINK_COLUMN_X;
    auto pill = [&](const char* name, const char* picture, const char* caption, Color edge, Place place,
                    void (SettingsPopup::*onClick)()) {
        PillButton(card,
                   ButtonDef{.name = name,
                             .picture = picture,
                             .place = place,
                             .onClick = [p, onClick] { (p->*onClick)(); }},
                   caption, edge);
    };
    auto at = [](float x, float y, Vector2 size) {
        return Place{.anchor = Anchor::Top, .offset = {x, y}, .size = size};
    };
    pill("ButtonSettingsGamePlay", "ui/btn_green", "How to play", GREEN_EDGE, at(0, -500, {640, 130}),
         &SettingsPopup::OnButtonSettingsGamePlayClicked);
    pill("ButtonSettingsRateUs", "ui/btn_orange", "Rate us", ORANGE_EDGE, at(left, -650, L::LINK_BUTTON),
         &SettingsPopup::OnButtonSettingsRateUsClicked);
    pill("ButtonSettingsMoreGames", "ui/btn_blue", "More games", BLUE_EDGE, at(right, -650, L::LINK_BUTTON),
         &SettingsPopup::OnButtonSettingsMoreGamesClicked);
    pill("ButtonSettingsContactUs", "ui/btn_blue", "Contact", BLUE_EDGE, at(left, -790, L::LINK_BUTTON),
         &SettingsPopup::OnButtonSettingsContactUsClicked);
    pill("ButtonSettingsFollowUs", "ui/btn_blue", "Follow us", BLUE_EDGE, at(right, -790, L::LINK_BUTTON),
         &SettingsPopup::OnButtonSettingsFollowUsClicked);
    pill("ButtonSettingsContrast", "ui/btn_blue", "High contrast: Off", BLUE_EDGE, at(0, -930, {640, 120}),
         &SettingsPopup::OnButtonSettingsContrastClicked);
    p->contrastLabel_ = card->FindChild("ButtonSettingsContrast")->FindChild("Label")->GetComponent<Label>();
    pill("ButtonSettingsPrivacy", "ui/btn_grey", "Privacy", Color(0.3f, 0.3f, 0.35f, 1),
         at(0, -1070, {320, 110}), &SettingsPopup::OnButtonSettingsPrivacyClicked);
    CloseButton(card, "ButtonSettingsClose", [p] { p->OnButtonSettingsCloseClicked(); });
    card->SetActive(false);
    return p;
}

void SettingsPopup::Switch::Show(bool isOn) const {
    if (face) face->texture = isOn ? on : off;
}

bool SettingsPopup::Switch::ShownOn() const { return face && face->texture == on; }

bool SettingsPopup::SoundShownOn() const { return sound_.ShownOn(); }
bool SettingsPopup::MusicShownOn() const { return music_.ShownOn(); }
bool SettingsPopup::VibraShownOn() const { return vibra_.ShownOn(); }
bool SettingsPopup::FairShownOn() const { return fair_.ShownOn(); }

void SettingsPopup::RefreshSwitchFaces() {
    const GameConfig& config = *GlobalData::gameConfig;
    sound_.Show(config.soundEnable);
    music_.Show(config.musicEnable);
    vibra_.Show(config.vibraEnable);
    fair_.Show(GlobalData::FairDealsEnabled());
    if (contrastLabel_)
        contrastLabel_->SetText(ContrastChoice::HighContrast() ? "High contrast: On" : "High contrast: Off");
}

void SettingsPopup::PrepaprePanelSettings() {
    next_ = Next::Nothing;
    GetNode()->SetActive(true);
    RefreshSwitchFaces();
}

void SettingsPopup::OnButtonSettingsCloseClicked() {
    MenuServices::PlayButtonClicked();
    Close();
}

void SettingsPopup::OnButtonSettingsSoundClicked() {
    MenuServices::PlayButtonClicked();
    GlobalData::SwitchSoundStatus();
    RefreshSwitchFaces();
}

void SettingsPopup::OnButtonSettingsMusicClicked() {
    MenuServices::PlayButtonClicked();
    GlobalData::SwitchMusicStatus();
    if (GlobalData::gameConfig->musicEnable) {
        MenuServices::PlayBackgroundMusic();
    } else {
        MenuServices::StopBackgroundMusic();
    }
    RefreshSwitchFaces();
}

void SettingsPopup::OnButtonSettingsVibraClicked() {
    MenuServices::PlayButtonClicked();
    GlobalData::SwitchVibraStatus();
    RefreshSwitchFaces();
}

void SettingsPopup::OnButtonSettingsFairClicked() {
    MenuServices::PlayButtonClicked();
    GlobalData::SwitchFairDealsStatus();
    RefreshSwitchFaces();
}

// Stored at once like the other switches; the next board is built with it.
void SettingsPopup::OnButtonSettingsContrastClicked() {
    MenuServices::PlayButtonClicked();
    Settings::SetInt(ContrastChoice::PREF_HIGH_CONTRAST, ContrastChoice::HighContrast() ? 0 : 1);
    Settings::Save();
    RefreshSwitchFaces();
}

void SettingsPopup::OnButtonSettingsGamePlayClicked() {
    MenuServices::PlayButtonClicked();
    next_ = Next::HowToPlay;
    Close();
    // The demonstration board is dealt while this card closes, so it is ready when its card opens.
    if (tutorial_) tutorial_->PrepareTutorial();
}

void SettingsPopup::OnButtonSettingsContactUsClicked() { MenuServices::OpenUrl(RequestUrl::CONTACT_US_URL); }
void SettingsPopup::OnButtonSettingsFollowUsClicked() { MenuServices::OpenUrl(RequestUrl::FOLLOW_US_URL); }
void SettingsPopup::OnButtonSettingsPrivacyClicked() { MenuServices::OpenUrl(RequestUrl::PRIVACY_URL); }

void SettingsPopup::OnButtonSettingsMoreGamesClicked() {
    next_ = Next::MoreGames;
    Close();
}

void SettingsPopup::OnButtonSettingsRateUsClicked() { MenuServices::RequestReviewGame(); }
