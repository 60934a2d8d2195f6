#include "menus/TutorialPopup.h"

#include <memory>

#include "engine/Node.h"
#include "gameplay/GameTutorial.h"
#include "gameplay/TutorialController.h"
#include "menus/MenuServices.h"

using namespace engine;

TutorialPopup* TutorialPopup::Build(Node* layer, Node* sceneRoot) {
    // The card's close button is made with the card, before this popup sits on it.
    auto popup = std::make_shared<TutorialPopup*>(nullptr);
    const GameTutorial::Card card = GameTutorial::BuildCard(layer, sceneRoot, [popup] {
        if (*popup) (*popup)->OnButtonTutorialCloseClicked();
    });
    auto* p = card.panel->AddComponent<TutorialPopup>();
    p->tutorialController_ = card.controller;
    *popup = p;
    return p;
}

bool TutorialPopup::PrepareTutorial() {
    return tutorialController_ && tutorialController_->PrepareTutorial();
}

void TutorialPopup::OpenTutorial() {
    GetNode()->SetActive(true);
    Show();
}

void TutorialPopup::OnShowCompleted() {
    if (tutorialController_) tutorialController_->StartPlayTutorial();
}

void TutorialPopup::OnButtonTutorialCloseClicked() {
    MenuServices::PlayButtonClicked();
    if (tutorialController_) tutorialController_->StopTutorial();
    Close();
}
