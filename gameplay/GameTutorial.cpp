#include "gameplay/GameTutorial.h"

#include "content/PlayerProgress.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/GameController.h"
#include "gameplay/GameServices.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/TutorialCard.h"
#include "ui_kit/TutorialController.h"

using namespace engine;
using namespace MenuUi;

void GameTutorial::Build(Node* layer, GameController* c) {
    const TutorialCard card =
        TutorialCard::Build(layer, c->GetNode(), [c] { c->OnButtonTutorialCloseClicked(); });
    c->panelTutorial = card.panel;
    c->tutorialController = card.controller;
}

bool GameController::OpenFirstTutorial() {
    GameConfig& config = playerProgress.Config();
    if (playerProgress.selectedGameWorldIndex != 0 || playerProgress.selectedGameLevelIndex != 0 ||
        config.learnTutorial) {
        return false;
    }
    // A tutorial that cannot be shown never holds the first level up.
    if (!tutorialController || !panelTutorial || !tutorialController->PrepareTutorial()) return false;
    config.learnTutorial = true;
    playerProgress.UpdateGameConfig();
    // Paused under the popup: no taps on the board and no countdown until it closes.
    suspendTouchOnMap = true;
    OpenTutorial();
    return true;
}

void GameController::OpenTutorial() {
    if (panelTutorial) panelTutorial->SetActive(true);
    // The first callback handles the popup being dismissed, the second starts the playback.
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

void GameController::OnButtonTutorialCloseClicked() {
    GameServices::PlayButtonClicked();
    if (tutorialController) tutorialController->StopTutorial();
    GameServices::ClosePopup(panelTutorial, [this] { ResumeTheGame(); });
}
