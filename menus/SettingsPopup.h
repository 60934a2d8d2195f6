#pragma once

#include <memory>
#include <string>

#include "ui_kit/Popup.h"

class PlayerProgress;

namespace engine {
class Image;
class Label;
class Node;
class Texture;
}  // namespace engine

class TutorialPopup;

// Settings: the sound, music, vibration and fair-deals switches, how to play, the rate request,
// the outside links, and the choices of high contrast, reduced motion and text size. How to play and more
// games close it first; what the player chose is its result, for the menu to open next.
class SettingsPopup : public Popup {
  public:
    explicit SettingsPopup(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    using Picture = std::shared_ptr<engine::Texture>;
    enum class Next { Nothing, HowToPlay, MoreGames };

    // The card, hidden, in the menu's popup layer.
    static SettingsPopup* Build(engine::Node* layer, PlayerProgress& playerProgress);
    // How to play deals that card's demonstration while this one closes.
    void LeadsToTutorial(TutorialPopup* tutorial) { tutorial_ = tutorial; }

    // Each switch shows its face from the record; before every opening.
    void PrepaprePanelSettings();
    // What to open once it has closed.
    Next NextStep() const { return next_; }
    // Under the switches: what "Fair deals" does, in a line.
    static constexpr const char* FAIR_DEALS_CAPTION = "Fair deals: every deal and every shuffle can be won";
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
    void OnButtonSettingsMotionClicked();
    void OnButtonSettingsTextSizeClicked();
    void OnButtonSettingsGamePlayClicked();
    void OnButtonSettingsContactUsClicked();
    void OnButtonSettingsFollowUsClicked();
    void OnButtonSettingsPrivacyClicked();
    void OnButtonSettingsMoreGamesClicked();
    void OnButtonSettingsRateUsClicked();

  private:
    struct Switch {
        engine::Image* face = nullptr;
        engine::Image* disc = nullptr;
        Picture on;
        Picture off;
        Picture discOn;
        Picture discOff;
        void Show(bool isOn) const;
        bool ShownOn() const;
    };

    void RefreshSwitchFaces();
    void OpenLink(const std::string& url);

    Switch sound_, music_, vibra_, fair_;
    // The high-contrast, motion and text-size switches say their state in words on the button itself.
    engine::Label* contrastLabel_ = nullptr;
    engine::Label* motionLabel_ = nullptr;
    engine::Label* textSizeLabel_ = nullptr;
    TutorialPopup* tutorial_ = nullptr;
    Next next_ = Next::Nothing;
};
