#pragma once

namespace engine {
class Node;
}

class GameController;
class TutorialController;

// The game scene's tutorial popup ("PanelTutorial", closed by "ButtonTutorialClose") and the
// pause dialog's way to it ("ButtonTutorial"). Build after the pause dialog.
namespace GameTutorial {

void Build(engine::Node* layer, GameController* c);

}  // namespace GameTutorial
