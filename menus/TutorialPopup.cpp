/*
 * Ties the tutorial card's close button and its controller to the popup, so that the demonstration
 * starts when showing has completed and stops before closing begins.
 */
#include "menus/TutorialPopup.h"

#include <memory>

#include "engine/Node.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/TutorialCard.h"
#include "ui_kit/TutorialController.h"

using namespace engine;

TutorialPopup* TutorialPopup::Build(Node* layer, Node* sceneRoot) {
    // The card's close button is made with the card, before this popup sits on it.
    auto popup = std::make_shared<TutorialPopup*>(nullptr);
    // The callback shares a slot that is filled only after AddComponent; until then it holds null
    // and a press does nothing.
    const TutorialCard card = TutorialCard::Build(layer, sceneRoot, [popup] {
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
    // Play waits for this point, so OpenTutorial itself does not start the demonstration.
    if (tutorialController_) tutorialController_->StartPlayTutorial();
}

void TutorialPopup::OnButtonTutorialCloseClicked() {
    MenuServices::PlayButtonClicked();
    if (tutorialController_) tutorialController_->StopTutorial();
    Close();
}
