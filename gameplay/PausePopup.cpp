/*
 * Builds the pause card and remembers which row the player pressed. Each row's handler goes
 * through CloseFor, which plays the click, stores the choice in next_ and closes the card; the
 * choice is then read through NextStep. Open resets it to Continue before showing the card. The
 * how to play row also prepares the tutorial, if one was given.
 */
#include "gameplay/PausePopup.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/GameLayout.h"
#include "gameplay/GameServices.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/TutorialController.h"

using namespace engine;
using namespace MenuUi;

PausePopup* PausePopup::Build(Node* layer) {
    namespace L = GameLayout;
    Node* card = PopupCard(layer, "PanelPauseGame", "PAUSED", L::PAUSE_CARD);
    auto* p = card->AddComponent<PausePopup>();
    // A tap beside the card does nothing; Escape continues (the game's keys).
    p->cancelable = false;
    p->stage_ =
        AddLabel(card, "Stage", "", TitleStyle(64, PURPLE_EDGE), L::At(Anchor::Top, {0, -220}, {680, 100}));
    struct Row {
        const char* name;
        const char* face;
        const char* caption;
        Color edge;
        void (PausePopup::*handler)();
        // Drawn at the caption's left; none for the plain rows.
        const char* icon;
    };
    // How to play is a row of its own, with a question mark and its words: a bulb in the corner
    // was taken for the hint booster.
    const Row rows[] = {
        {"ButtonContinue", "ui/btn_green", "Continue", GREEN_EDGE, &PausePopup::OnButtonContinueClicked,
         nullptr},
        {"ButtonRestart", "ui/btn_orange", "Restart", ORANGE_EDGE, &PausePopup::OnButtonRestartClicked,
         nullptr},
        {"ButtonTheme", "ui/btn_blue", "Themes", BLUE_EDGE, &PausePopup::OnButtonThemeClicked, nullptr},
        {"ButtonLevels", "ui/btn_red", "Home", RED_EDGE, &PausePopup::OnButtonLevelsClicked, nullptr},
        {"ButtonTutorial", "ui/btn_grey", "   How to play", PURPLE_EDGE, &PausePopup::OnButtonTutorialClicked,
         "ui/ic_help"},
    };
    // Rows hang downwards in the order of the array; y drops by one pitch after each.
    float y = L::PAUSE_FIRST_ROW_Y;
    for (const Row& r : rows) {
        // Copied for the callback to hold by value, since rows is gone once Build returns.
        auto handler = r.handler;
        Button* button = PillButton(card,
                                    ButtonDef{.name = r.name,
                                              .picture = r.face,
                                              .place = L::At(Anchor::Top, {0, y}, L::WIDE_BUTTON),
                                              .onClick = [p, handler] { (p->*handler)(); }},
                                    r.caption, r.edge);
        if (r.icon) {
            Image* disc = UiBuilder::AddImage(button->GetNode(), "Disc", "ui/round_purple",
                                              L::Round(Anchor::Left, {78, 6}, 96));
            // The disc lies over the button, so it must not take the tap meant for the button.
            disc->raycastTarget = false;
            UiBuilder::AddImage(disc->GetNode(), "Icon", r.icon, L::At(Anchor::Center, {0, 3}, {66, 66}))
                ->raycastTarget = false;
        }
        y -= L::PAUSE_ROW_PITCH;
    }
    card->localScale = {0, 0};
    card->SetActive(false);
    return p;
}

void PausePopup::SetStageTitle(const std::string& title) {
    if (stage_) stage_->SetText(title);
}

const std::string& PausePopup::StageTitle() const {
    // Static because a reference is returned: a plain local string would be gone when the caller
    // reads it.
    static const std::string none;
    return stage_ ? stage_->text : none;
}

void PausePopup::Open(const std::string& stageTitle) {
    // Without this, a close that goes through no row would still report the previous choice.
    next_ = Next::Continue;
    SetStageTitle(stageTitle);
    Show();
}

void PausePopup::CloseFor(Next next) {
    GameServices::PlayButtonClicked();
    // Stored before Close, so whatever the close sets off already finds the new choice.
    next_ = next;
    Close();
}

void PausePopup::OnButtonContinueClicked() { CloseFor(Next::Continue); }
void PausePopup::OnButtonRestartClicked() { CloseFor(Next::Restart); }
void PausePopup::OnButtonThemeClicked() { CloseFor(Next::Themes); }
void PausePopup::OnButtonLevelsClicked() { CloseFor(Next::Home); }

void PausePopup::OnButtonTutorialClicked() {
    // The choice is stored and the close begun with or without a tutorial; LeadsToTutorial must
    // have been called for the board to be dealt.
    CloseFor(Next::HowToPlay);
    // The demonstration board is dealt while this card closes, so it is ready when its card opens.
    if (tutorial_) tutorial_->PrepareTutorial();
}
