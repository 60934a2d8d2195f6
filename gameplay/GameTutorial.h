#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

class GameController;
class TutorialController;

// The game scene's tutorial popup ("PanelTutorial", closed by "ButtonTutorialClose") and the
// pause dialog's way to it ("ButtonTutorial"). Build after the pause dialog.
namespace GameTutorial {

// The how-to-play card that the game scene and the main menu share: the self-playing board in
// its middle, one line of help and the keyboard's keys under it, and a close button.
struct Card {
    engine::Node* panel = nullptr;
    TutorialController* controller = nullptr;
};
// What the keys do, on the card under the demonstration.
inline constexpr const char* KEYS_TEXT =
    "On a keyboard: the arrows and Return pick a tile, U undoes, H hints, S shuffles and Escape pauses. "
    "Tab walks the buttons. F1 or ? opens this card.";
// The keys that open this card from the menu or a level.
inline bool IsHelpKey(const std::string& name) { return name == "F1" || name == "?" || name == "Shift+/"; }

Card BuildCard(engine::Node* layer, engine::Node* sceneRoot, std::function<void()> onClose);

void Build(engine::Node* layer, GameController* c);

}  // namespace GameTutorial
