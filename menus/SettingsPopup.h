#pragma once

#include <memory>

#include "ui_kit/Popup.h"

namespace engine {
class Image;
class Label;
class Node;
class Texture;
}  // namespace engine

class TutorialPopup;

// Settings: the sound, music, vibration and fair-deals switches, how to play, the rate request,
// the outside links and the high-contrast choice. How to play and more games close it first; what the player
// chose is its result, for the menu to open next.
class SettingsPopup : public Popup {
  public:
    using Picture = std::shared_ptr<engine::Texture>;
    enum class Next { Nothing, HowToPlay, MoreGames };

    // The card, hidden, in the menu's popup layer.
    static SettingsPopup* Build(engine::Node* layer);
    // How to play deals that card's demonstration while this one closes.
    void LeadsToTutorial(TutorialPopup* tutorial) { tutorial_ = tutorial; }

    // Each switch shows its face from the record; before every opening.
    void PrepaprePanelSettings();
    // What to open once it has closed.
    Next NextStep() const { return next_; }
    // The picture a switch shows now: true for the "on" face.
    bool SoundShownOn() const;
    bool MusicShownOn() const;
    bool VibraShownOn() const;
    bool FairShownOn() const;

    void OnButtonSettingsCloseClicked();
    void OnButtonSettingsSoundClicked();
    void OnButtonSettingsMusicClicked();
    void OnButtonSettingsVibraClicked();
    void OnButtonSettingsFairClicked();
    void OnButtonSettingsContrastClicked();
    void OnButtonSettingsGamePlayClicked();
    void OnButtonSettingsContactUsClicked();
    void OnButtonSettingsFollowUsClicked();
    void OnButtonSettingsPrivacyClicked();
    void OnButtonSettingsMoreGamesClicked();
    void OnButtonSettingsRateUsClicked();

  private:
    struct Switch {
        engine::Image* face = nullptr;
        Picture on;
        Picture off;
        void Show(bool isOn) const;
        bool ShownOn() const;
    };

    void RefreshSwitchFaces();

    Switch sound_, music_, vibra_, fair_;
    // The high-contrast switch says its state in words on the button itself.
    engine::Label* contrastLabel_ = nullptr;
    TutorialPopup* tutorial_ = nullptr;
    Next next_ = Next::Nothing;
};
