#pragma once

#include <functional>

namespace engine {
class Node;
}

class TutorialController;

// The how-to-play card that the game scene and the main menu share ("PanelTutorial"): the
// self-playing board in its middle, one line of help under it, and a close button
// ("ButtonTutorialClose"). Built hidden; each scene opens it its own way.
struct TutorialCard {
    engine::Node* panel = nullptr;
    TutorialController* controller = nullptr;

    static TutorialCard Build(engine::Node* layer, engine::Node* sceneRoot, std::function<void()> onClose);
};
