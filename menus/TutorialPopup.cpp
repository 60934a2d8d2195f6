#include "engine/Node.h"
#include "gameplay/GameTutorial.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuController.h"

using namespace engine;

// How to play: the self-playing board shows in the middle of this card.
void MainMenuPopups::BuildTutorial(Node* layer, MenuController* c) {
    const GameTutorial::Card card =
        GameTutorial::BuildCard(layer, c->GetNode(), [c] { c->OnButtonTutorialCloseClicked(); });
    c->panelTutorial = card.panel;
    c->tutorialController = card.controller;
}
