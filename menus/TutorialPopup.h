#pragma once

#include "ui_kit/Popup.h"

namespace engine {
class Node;
}

class TutorialController;

// How to play: the self-playing demonstration board on a card. It starts playing once the
// card is up and stops when it closes; a tap beside the card closes it too.
class TutorialPopup : public Popup {
  public:
    static TutorialPopup* Build(engine::Node* layer, engine::Node* sceneRoot);

    // Deals the demonstration board ahead of the opening; false when it cannot be shown.
    bool PrepareTutorial();
    void OpenTutorial();
    TutorialController* Tutorial() const { return tutorialController_; }

    void OnButtonTutorialCloseClicked();

  protected:
    void OnCancel() override { OnButtonTutorialCloseClicked(); }
    void OnShowCompleted() override;

  private:
    TutorialController* tutorialController_ = nullptr;
};
