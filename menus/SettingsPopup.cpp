/*
 * Builds the settings card and keeps its switches and captions in step with the stored choices.
 * Build lays out a row of round switches and, under it, a stack of buttons whose total height sets
 * the card's own. A press on a switch changes the setting at its owner and then calls
 * RefreshSwitchFaces, which redraws them all from the owners, so the card holds no copy of the
 * values. Buttons that lead to another panel record it in next_ and close the card; links and the
 * rating request leave it open. PrepaprePanelSettings readies the card for each opening.
 */
#include "menus/SettingsPopup.h"

#include <string>

#include "board_view/ContrastChoice.h"
#include "content/PlayerProgress.h"
#include "content/RequestUrl.h"
#include "engine/Motion.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/TextSize.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "menus/TutorialPopup.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

SettingsPopup* SettingsPopup::Build(Node* layer, PlayerProgress& playerProgress) {
    namespace L = MenuLayout;
    Node* card = PopupCard(layer, "PanelSettings", "Settings", L::SETTINGS_CARD);
    auto* p = card->AddComponent<SettingsPopup>(playerProgress);
    // A tap beside the card does nothing; the back key presses its close button.
    p->cancelable = false;

    // One switch of the top row. The target points at a Switch inside the popup, which the loop
    // fills with its images and textures.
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
    // Off is drawn one way for every switch: a grey disc and the icon struck through.
    const Picture offDisc = Texture::Load("ui/round_grey");
    // The index also picks the column from SWITCH_X, so a switch added to the table needs a
    // position there too.
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const float x = L::SWITCH_X[i];
        // Copied out of the table because the click handler outlives it: rows is local to Build.
        auto handler = row.onClick;
        Button* b = UiBuilder::AddButton(
            card, RoundButtonDef(row.name, row.round, row.on,
                                 L::Round(Anchor::Top, {x, L::SWITCH_ROW_Y}, L::SWITCH_SIZE),
                                 [p, handler] { (p->*handler)(); }));
        // Relies on the round button having a child named "Icon" with an Image; the disc is the
        // Image on the button's own node.
        row.target->face = b->GetNode()->FindChild("Icon")->GetComponent<Image>();
        row.target->disc = b->GetNode()->GetComponent<Image>();
        row.target->on = Texture::Load(row.on);
        row.target->off = Texture::Load(row.off);
        // The lit disc is taken from the button as built, so it needs no second load and matches
        // the picture the table gave it.
        row.target->discOn = row.target->disc->texture;
        row.target->discOff = offDisc;
        AddLabel(card, std::string(row.caption) + " Caption", row.caption, BodyStyle(38, BROWN_TEXT),
                 {.anchor = Anchor::Top, .offset = {x, L::SWITCH_CAPTION_Y}, .size = L::SWITCH_CAPTION_BOX});
    }
    AddLabel(card, "Fair Deals Explained", FAIR_DEALS_CAPTION, BodyStyle(34, BROWN_TEXT),
             {.anchor = Anchor::Top, .offset = {0, L::FAIR_CAPTION_Y}, .size = L::FAIR_CAPTION_BOX});

    // The buttons stack from under the switches; the card ends a margin under the last row, so
    // rows added later grow it instead of leaving a gap or running off its foot.
    float y = L::SETTINGS_FIRST_ROW_TOP;
    // Places a button with its top edge at y. The offset is to the button's centre, hence the half
    // height: with y at -500 and a button 100 high, the centre lies at -550. y is read through a
    // reference, so each call uses the current row, while the click handler copies what it needs.
    auto pill = [&](const char* name, const char* picture, const char* caption, Color edge, float x,
                    Vector2 size, void (SettingsPopup::*onClick)()) {
        PillButton(card,
                   ButtonDef{.name = name,
                             .picture = picture,
                             .place = {.anchor = Anchor::Top, .offset = {x, y - size.y / 2}, .size = size},
                             .onClick = [p, onClick] { (p->*onClick)(); }},
                   caption, edge);
    };
    // Moves to the next row, and must be given the size of the row just placed. From -500, a
    // height of 100 and a gap of 20 lead to -620. Two pills placed without a call between them
    // share a row, as the link buttons do.
    auto nextRow = [&](Vector2 size) { y -= size.y + L::SETTINGS_ROW_GAP; };
    const float left = -L::LINK_COLUMN_X, right = L::LINK_COLUMN_X;
    pill("ButtonSettingsGamePlay", "ui/btn_green", "How to play", GREEN_EDGE, 0, L::SETTINGS_WIDE_BUTTON,
         &SettingsPopup::OnButtonSettingsGamePlayClicked);
    nextRow(L::SETTINGS_WIDE_BUTTON);
    pill("ButtonSettingsRateUs", "ui/btn_orange", "Rate us", ORANGE_EDGE, left, L::LINK_BUTTON,
         &SettingsPopup::OnButtonSettingsRateUsClicked);
    pill("ButtonSettingsMoreGames", "ui/btn_blue", "More games", BLUE_EDGE, right, L::LINK_BUTTON,
         &SettingsPopup::OnButtonSettingsMoreGamesClicked);
    nextRow(L::LINK_BUTTON);
    pill("ButtonSettingsContactUs", "ui/btn_blue", "Contact", BLUE_EDGE, left, L::LINK_BUTTON,
         &SettingsPopup::OnButtonSettingsContactUsClicked);
    pill("ButtonSettingsFollowUs", "ui/btn_blue", "Follow us", BLUE_EDGE, right, L::LINK_BUTTON,
         &SettingsPopup::OnButtonSettingsFollowUsClicked);
    nextRow(L::LINK_BUTTON);
    pill("ButtonSettingsContrast", "ui/btn_blue", "High contrast: Off", BLUE_EDGE, 0, L::SETTINGS_WIDE_BUTTON,
         &SettingsPopup::OnButtonSettingsContrastClicked);
    // Finds the text of a button already placed, by the name given to pill; the two names must
    // agree. The popup keeps the result because these captions change with their settings.
    auto labelOf = [card](const char* name) {
        return card->FindChild(name)->FindChild("Label")->GetComponent<Label>();
    };
    p->contrastLabel_ = labelOf("ButtonSettingsContrast");
    // The choices for players who see or move differently sit together, each saying its state.
    nextRow(L::SETTINGS_WIDE_BUTTON);
    pill("ButtonSettingsMotion", "ui/btn_blue", "Reduced motion: Off", BLUE_EDGE, 0, L::SETTINGS_WIDE_BUTTON,
         &SettingsPopup::OnButtonSettingsMotionClicked);
    p->motionLabel_ = labelOf("ButtonSettingsMotion");
    nextRow(L::SETTINGS_WIDE_BUTTON);
    pill("ButtonSettingsTextSize", "ui/btn_blue", "Text size: Normal", BLUE_EDGE, 0, L::SETTINGS_WIDE_BUTTON,
         &SettingsPopup::OnButtonSettingsTextSizeClicked);
    p->textSizeLabel_ = labelOf("ButtonSettingsTextSize");
    nextRow(L::SETTINGS_WIDE_BUTTON);
    pill("ButtonSettingsPrivacy", "ui/btn_grey", "Privacy", Color(0.3f, 0.3f, 0.35f, 1), 0,
         L::SETTINGS_SMALL_BUTTON, &SettingsPopup::OnButtonSettingsPrivacyClicked);
    nextRow(L::SETTINGS_SMALL_BUTTON);
    // The last nextRow also took off a gap that no row follows, so it is given back before the
    // margin is added. With y at -1000, a gap of 20 and a margin of 60, the height is 1000 - 20 +
    // 60 = 1040. This has to come after the last row is placed.
    card->GetComponent<RectTransform>()->SetHeight(-y - L::SETTINGS_ROW_GAP + L::SETTINGS_FOOT_MARGIN);
    CloseButton(card, "ButtonSettingsClose", [p] { p->OnButtonSettingsCloseClicked(); });
    card->SetActive(false);
    return p;
}

// Swaps both pictures together, so icon and disc agree. Either image may still be null, and is
// then skipped.
void SettingsPopup::Switch::Show(bool isOn) const {
    if (face) face->texture = isOn ? on : off;
    if (disc) disc->texture = isOn ? discOn : discOff;
}

// Answers from the picture on screen, not from the setting, so it follows a change only after Show
// has run. Without an icon image it reports off.
bool SettingsPopup::Switch::ShownOn() const { return face && face->texture == on; }

bool SettingsPopup::SoundShownOn() const { return sound_.ShownOn(); }
bool SettingsPopup::MusicShownOn() const { return music_.ShownOn(); }
bool SettingsPopup::VibraShownOn() const { return vibra_.ShownOn(); }
bool SettingsPopup::FairShownOn() const { return fair_.ShownOn(); }

// Redraws every switch and caption, whichever one was pressed, by asking each setting's owner
// again. Handlers must call it after making their change, or the card would keep the old state. It
// also replaces the "Off" and "Normal" captions that Build puts in as a start.
void SettingsPopup::RefreshSwitchFaces() {
    const GameConfig& config = playerProgress.Config();
    sound_.Show(config.soundEnable);
    music_.Show(config.musicEnable);
    vibra_.Show(config.vibraEnable);
    fair_.Show(playerProgress.FairDealsEnabled());
    if (contrastLabel_)
        contrastLabel_->SetText(ContrastChoice::HighContrast() ? "High contrast: On" : "High contrast: Off");
    if (motionLabel_) motionLabel_->SetText(Motion::Reduced() ? "Reduced motion: On" : "Reduced motion: Off");
    if (textSizeLabel_)
        textSizeLabel_->SetText(TextSize::Current() == TextSize::Choice::Large ? "Text size: Large"
                                                                               : "Text size: Normal");
}

// Clears the last choice, then activates the card and brings its switches up to date. It does not
// itself open the popup: Show is a separate call.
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
    // The click is requested before the switch flips, so it is played under the old sound setting.
    MenuServices::PlayButtonClicked();
    playerProgress.SwitchSoundStatus();
    RefreshSwitchFaces();
}

void SettingsPopup::OnButtonSettingsMusicClicked() {
    MenuServices::PlayButtonClicked();
    playerProgress.SwitchMusicStatus();
    // Read after the switch, so this is the new state: music just turned on starts here, and music
    // just turned off stops.
    if (playerProgress.Config().musicEnable) {
        MenuServices::PlayBackgroundMusic();
    } else {
        MenuServices::StopBackgroundMusic();
    }
    RefreshSwitchFaces();
}

void SettingsPopup::OnButtonSettingsVibraClicked() {
    MenuServices::PlayButtonClicked();
    playerProgress.SwitchVibraStatus();
    RefreshSwitchFaces();
}

void SettingsPopup::OnButtonSettingsFairClicked() {
    MenuServices::PlayButtonClicked();
    playerProgress.SwitchFairDealsStatus();
    RefreshSwitchFaces();
}

// Stored at once like the other switches; the next board is built with it.
void SettingsPopup::OnButtonSettingsContrastClicked() {
    MenuServices::PlayButtonClicked();
    // Writes the opposite of the current choice, as a number: 0 when contrast is high now, 1 when
    // it is not.
    Settings::SetInt(ContrastChoice::PREF_HIGH_CONTRAST, ContrastChoice::HighContrast() ? 0 : 1);
    Settings::Save();
    RefreshSwitchFaces();
}

// Before the player chose, the switch shows what the desktop asked for; a press makes it theirs.
// The next tween already moves the new way.
void SettingsPopup::OnButtonSettingsMotionClicked() {
    MenuServices::PlayButtonClicked();
    Motion::Choose(!Motion::Reduced());
    RefreshSwitchFaces();
}

// Every label follows at its next frame, this card's too.
void SettingsPopup::OnButtonSettingsTextSizeClicked() {
    MenuServices::PlayButtonClicked();
    // The button steps between two sizes: Large goes back to Normal, and whatever else is current
    // becomes Large.
    TextSize::Choose(TextSize::Current() == TextSize::Choice::Large ? TextSize::Choice::Normal
                                                                    : TextSize::Choice::Large);
    RefreshSwitchFaces();
}

void SettingsPopup::OnButtonSettingsGamePlayClicked() {
    MenuServices::PlayButtonClicked();
    // Set before Close, so the choice is in place by the time the close completes.
    next_ = Next::HowToPlay;
    Close();
    // The demonstration board is dealt while this card closes, so it is ready when its card opens.
    if (tutorial_) tutorial_->PrepareTutorial();
}

void SettingsPopup::OnButtonSettingsContactUsClicked() { OpenLink(RequestUrl::CONTACT_US_URL); }
void SettingsPopup::OnButtonSettingsFollowUsClicked() { OpenLink(RequestUrl::FOLLOW_US_URL); }
void SettingsPopup::OnButtonSettingsPrivacyClicked() { OpenLink(RequestUrl::PRIVACY_URL); }

// Shared by the three link buttons. It neither closes the card nor touches next_, so the player
// comes back to the settings as they were.
void SettingsPopup::OpenLink(const std::string& url) {
    MenuServices::PlayButtonClicked();
    MenuServices::OpenLinkOrTell(url);
}

void SettingsPopup::OnButtonSettingsMoreGamesClicked() {
    // As with the tutorial, the choice is recorded first and the close follows; the panel itself
    // is not opened here.
    next_ = Next::MoreGames;
    Close();
}

// Asks for the review directly instead of going through the rating popup, and the card stays open.
// Unlike that popup's button, this handler stores no acceptance of its own.
void SettingsPopup::OnButtonSettingsRateUsClicked() {
    MenuServices::PlayButtonClicked();
    MenuServices::RequestReviewOrTell();
}
