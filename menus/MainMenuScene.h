#pragma once

namespace engine {
class Node;
}

class MenuController;

// The main menu "MainMenu" and its popups, one builder per popup.
class MainMenuScene {
  public:
    static void Build(engine::Node* root);
};

// Popup builders: each adds its panel under the popup layer, hidden, and wires it to the menu.
namespace MainMenuPopups {
void BuildSettings(engine::Node* layer, MenuController* c);
void BuildProfile(engine::Node* layer, MenuController* c);
void BuildEditName(engine::Node* layer, MenuController* c);
void BuildEditAvatar(engine::Node* layer, MenuController* c);
void BuildMoreGames(engine::Node* layer, MenuController* c);
void BuildRateUs(engine::Node* layer, MenuController* c);
void BuildTutorial(engine::Node* layer, MenuController* c);
void BuildThemes(engine::Node* layer, MenuController* c);
void BuildDailyChest(engine::Node* layer, MenuController* c);
}  // namespace MainMenuPopups
