#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

class TutorialController;

// The how-to-play card that the game scene and the main menu share ("PanelTutorial"): the
// self-playing board in its middle, one line of help and the keyboard's keys under it, and a
// close button ("ButtonTutorialClose"). Built hidden; each scene opens it its own way.
struct TutorialCard {
    // What the keys do, on the card under the demonstration.
    static constexpr const char* KEYS_TEXT =
        "On a keyboard: the arrows and Return pick a tile, U undoes, H hints, S shuffles and Escape pauses. "
        "Tab walks the buttons. F1 or ? opens this card.";
    // The keys that open this card from the menu or a level.
    static bool IsHelpKey(const std::string& name) {
        return name == "F1" || name == "?" || name == "Shift+/";
    }

    engine::Node* panel = nullptr;
    TutorialController* controller = nullptr;

    static TutorialCard Build(engine::Node* layer, engine::Node* sceneRoot, std::function<void()> onClose);
};
