#pragma once

#include <functional>

namespace engine {
class Node;
}

class GameController;
class TutorialController;

// The game scene's tutorial popup ("PanelTutorial", closed by "ButtonTutorialClose") and the
// pause dialog's way to it ("ButtonTutorial"). Build after the pause dialog.
namespace GameTutorial {

// The how-to-play card that the game scene and the main menu share: the self-playing board in
// its middle, one line of help under it, and a close button.
struct Card {
    engine::Node* panel = nullptr;
    TutorialController* controller = nullptr;
};
Card BuildCard(engine::Node* layer, engine::Node* sceneRoot, std::function<void()> onClose);

void Build(engine::Node* layer, GameController* c);

}  // namespace GameTutorial
