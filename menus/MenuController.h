#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "services/AdController.h"

namespace engine {
class Image;
class InputField;
class Label;
class Node;
class Texture;
}  // namespace engine

struct GameConfig;
struct GameLevel;
struct GameLevelDataList;
struct GameWorld;
class PanelDailyChestController;
class ProfileStatisticsController;
class ThemesPopupController;
class TutorialController;

// One avatar choice of the avatar popup.
class AvatarDataSource : public engine::Component {
  public:
    int32_t avaterIndex = 0;
    engine::Image* imgBackground = nullptr;
};

// The main menu "MainMenu": coins, the player's furthest world and level, the profile, and
// the way into play, the level selection and the settings, theme and how-to-play popups.
class MenuController : public AdController {
  public:
    using Picture = std::shared_ptr<engine::Texture>;

    // True until the menu has finished loading once in this run.
    static inline bool FirstTimesLoad = true;

    engine::Image* imgBackgroundAbove = nullptr;
    engine::Image* imgBackgroundBelow = nullptr;
    engine::Node* panelSettings = nullptr;
    engine::Node* panelProfile = nullptr;
    engine::Node* panelEditName = nullptr;
    engine::Node* panelEditAvatar = nullptr;
    engine::Node* panelThemes = nullptr;
    ThemesPopupController* themesPopupController = nullptr;
    engine::Node* panelMoreGames = nullptr;
    engine::Node* panelTutorial = nullptr;
    engine::Node* panelRateUs = nullptr;
    engine::Label* labelChapter = nullptr;
    engine::Label* labelCoin = nullptr;
    engine::Image* buttonSettingsSound = nullptr;
    engine::Image* buttonSettingsMusic = nullptr;
    engine::Image* buttonSettingsVibra = nullptr;
    engine::Image* buttonSettingsFair = nullptr;
    // The high-contrast switch says its state in words on the button itself.
    engine::Label* labelSettingsContrast = nullptr;
    Picture soundEnableSprite, soundDisableSprite, musicEnableSprite, musicDisableSprite, vibraEnableSprite,
        vibraDisableSprite, fairEnableSprite, fairDisableSprite;
    engine::Label* lbAvatarUserName = nullptr;
    engine::Image* imgAvatarBackground = nullptr;
    engine::Image* imgAvatarThumb = nullptr;
    std::vector<Picture> arrayAvatars;
    engine::Label* lbProfileUserName = nullptr;
    engine::Image* imgProfileThumb = nullptr;
    engine::Label* lbProfileStar = nullptr;
    engine::Label* lbProfileUndo = nullptr;
    engine::Label* lbProfileHint = nullptr;
    engine::Label* lbProfileShuffle = nullptr;
    engine::InputField* txtUserName = nullptr;
    std::vector<AvatarDataSource*> avatarDataSources;
    TutorialController* tutorialController = nullptr;
    PanelDailyChestController* dailyChestController = nullptr;
    // The statistics in the profile popup and the best-times popup.
    ProfileStatisticsController* profileStatistics = nullptr;

    // The widest the name plate's text may grow; longer names are cut with an ellipsis.
    static constexpr float MAX_NAME_WIDTH = 300;

    void Start() override;

    void OnButtonStartClicked();
    void OnButtonChapterClicked();
    void OnButtonSettingsClicked();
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
    void OnButtonMoreGamesTryNowClicked();
    void OnButtonMoreGamesCloseClicked();
    void OnButtonProfileClicked();
    void OnButtonProfileCloseClicked();
    void OnButtonChangeNameClicked();
    void OnPanelEditNameShowCompleted();
    void OnButtonEditNameSaveClicked();
    void OnButtonEditNameCloseClicked();
    void OnButtonChangeAvatarClicked();
    void OnAvatarSelected(int32_t avatarIndex);
    void OnButtonEditAvatarCloseClicked();
    void OnButtonThemeClicked();
    void OnButtonThemeCloseClicked();
    void OnButtonTutorialCloseClicked();
    void OnButtonRateUsClicked();
    void OnButtonRateUsCloseClicked();

    // The rules behind the screens, usable without a scene.

    // The player's name, or "Joker" before one is set.
    static std::string StoredUserName();
    // The stored avatar index when it names one of `count` avatars, else 0.
    static int32_t StoredAvatarIndex(size_t count);
    // The name to store for what was typed: trimmed, or none when nothing is left.
    static std::optional<std::string> CleanUserName(const std::string& typed);
    // The menu's world-and-level line; may set the record's level or unlock the first level.
    static std::string ChapterText(const GameWorld& world, GameLevelDataList* levels);
    // The rate request's counters: true when the request is to be shown (counters updated).
    static bool CheckRateUs();
    // Offered when today's chest is not gained and askTime lies more than a second back.
    static bool ShouldOfferDailyChest(const GameConfig& config, const engine::DateTime& now);

    // Opens the level in the game scene: its saved game when one reads, else a fresh one
    // written from the level map. The chapter scene goes the same way. Without a game scene
    // in this build it logs, closes the overlay and stays.
    static engine::Routine AsyncPrepareNewGame(GameWorld gameWorld, GameLevel gameLevel);

  private:
    engine::Routine AsyncUpdateUIOnLoad();
    engine::Routine AsyncStartNewGame();
    engine::Routine OnLoadFinished();
    engine::Routine AsyncDelayShowThemePopup();
    engine::Routine AsyncChangeTheme();
    void SetupPanelAvatar();
    void UpdateUserName();
    void UpdateAvatar();
    void OpenUserProfile();
    void PrepaprePanelSettings();
    void OpenThemePopup();
    void OnThemeChanged();
    void OpenTutorial();
    void OnShowTutorialCompleted();
    void MarkCurrentAvatar();
    void RefreshSwitchFaces();
    void ShowNetworkError();

    bool leaving_ = false;
};
