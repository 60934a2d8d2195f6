#pragma once

#include <string>

#include "ui_kit/Popup.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class TutorialController;

// The pause dialog: the level's title, then continue, restart, themes, home and how to play.
// It only closes; what the player chose is its result, for the game to do next.
class PausePopup : public Popup {
  public:
    enum class Next { Continue, Restart, Themes, Home, HowToPlay };

    // The card, hidden, in the scene's popup layer.
    static PausePopup* Build(engine::Node* layer);
    // How to play deals that card's demonstration while this one closes.
    void LeadsToTutorial(TutorialController* tutorial) { tutorial_ = tutorial; }

    // Writes the title while the card is closed, so the frames before its first opening
    // rasterise it and the click that opens it does not.
    void SetStageTitle(const std::string& title);
    const std::string& StageTitle() const;
    // Opens with the choice reset to Continue.
    void Open(const std::string& stageTitle);
    Next NextStep() const { return next_; }

    void OnButtonContinueClicked();
    void OnButtonRestartClicked();
    void OnButtonThemeClicked();
    void OnButtonLevelsClicked();
    void OnButtonTutorialClicked();

  private:
    void CloseFor(Next next);

    engine::Label* stage_ = nullptr;
    TutorialController* tutorial_ = nullptr;
    Next next_ = Next::Continue;
};
