#pragma once

#include <functional>

#include "engine/Routine.h"
#include "ui_kit/Popup.h"

class PlayerProgress;

namespace engine {
class Node;
}

class ThemesPopupController;

// Themes: the theme list on a card. It opens a tenth of a second after it is asked to, once
// the list has been built or put back at its top; the opener hears every change of theme.
class ThemesPopup : public Popup {
  public:
    explicit ThemesPopup(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    static ThemesPopup* Build(engine::Node* layer, PlayerProgress& playerProgress);

    // Lists the catalogue's themes (built on the first call) and opens.
    void OpenThemePopup(std::function<void()> onThemeChanged);
    ThemesPopupController* Themes() const { return themes_; }

    void OnButtonThemeCloseClicked();

  private:
    engine::Routine AsyncDelayShowThemePopup();

    ThemesPopupController* themes_ = nullptr;
};
