#include "gameplay/GameTutorial.h"

#include "content/GlobalData.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/GameController.h"
#include "gameplay/GameServices.h"
#include "gameplay/TutorialController.h"
#include "menus/MenuUi.h"

using namespace engine;
using namespace MenuUi;

GameTutorial::Card GameTutorial::BuildCard(Node* layer, Node* sceneRoot, std::function<void()> onClose) {
    Card result;
    Node* card = PopupCard(layer, "PanelTutorial", "How to play", {940, 1560});
    result.panel = card;
    Image* frame =
        UiBuilder::AddImage(card, "Tutorial Screen", "ui/panel", {0.5f, 0.5f}, {0, 150}, {780, 780});
    frame->SetBorder(60, 60, 60, 60);
    frame->borderScale = 0.5f;
    frame->raycastTarget = false;
    Node* screen = UiBuilder::AddPanel(frame->GetNode(), "Screen", {0.5f, 0.5f}, {0, 0}, {720, 720});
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

void GameTutorial::Build(Node* layer, GameController* c) {
    const Card card = BuildCard(layer, c->GetNode(), [c] { c->OnButtonTutorialCloseClicked(); });
    c->panelTutorial = card.panel;
    c->tutorialController = card.controller;

    // The pause dialog's corner button: how to play, any time.
    if (c->panelPauseGame) {
        RoundButton(c->panelPauseGame, "ButtonTutorial", "ui/round_yellow", "ui/ic_hint", {0, 1}, {90, -90},
                    120, [c] { c->OnButtonTutorialClicked(); });
    }
}

bool GameController::OpenFirstTutorial() {
    GameConfig& config = *GlobalData::gameConfig;
    if (GlobalData::selectedGameWorldIndex != 0 || GlobalData::selectedGameLevelIndex != 0 ||
        config.learnTutorial) {
        return false;
    }
    // A tutorial that cannot be shown never holds the first level up.
    if (!tutorialController || !panelTutorial || !tutorialController->PrepareTutorial()) return false;
    config.learnTutorial = true;
    GlobalData::UpdateGameConfig();
    // Paused under the popup: no taps on the board and no countdown until it closes.
    suspendTouchOnMap = true;
    OpenTutorial();
    return true;
}

void GameController::OpenTutorial() {
    if (panelTutorial) panelTutorial->SetActive(true);
    GameServices::ShowPopup(
        panelTutorial, [this] { OnButtonTutorialCloseClicked(); },
        [this] {
            if (tutorialController) tutorialController->StartPlayTutorial();
        });
}

// F1 from the board: the game pauses under the card, and its close button resumes it.
void GameController::OpenHelp() {
    if (!tutorialController || !panelTutorial || !tutorialController->PrepareTutorial()) return;
    GameServices::PlayButtonClicked();
    PauseTheGame();
    OpenTutorial();
}

void GameController::OnButtonTutorialClicked() {
    GameServices::PlayButtonClicked();
    GameServices::ClosePopup(panelPauseGame, [this] { OpenTutorial(); });
    if (tutorialController) tutorialController->PrepareTutorial();
}

void GameController::OnButtonTutorialCloseClicked() {
    GameServices::PlayButtonClicked();
    if (tutorialController) tutorialController->StopTutorial();
    GameServices::ClosePopup(panelTutorial, [this] { ResumeTheGame(); });
}
