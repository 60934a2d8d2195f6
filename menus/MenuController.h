#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "engine/ui/KeyHandler.h"
#include "services/AdController.h"

class PlayerProgress;

namespace engine {
class Image;
class Label;
class Texture;
}  // namespace engine

struct GameConfig;
struct GameLevel;
struct GameLevelDataList;
struct GameWorld;
class BestTimesPopup;
class EditAvatarPopup;
class EditNamePopup;
class MoreGamesPopup;
class PanelDailyChestController;
class ProfilePopup;
class RateUsPopup;
class SettingsPopup;
class ThemesPopup;
class DailyDealPopup;
class TutorialPopup;

// The main menu "MainMenu": coins, the player's furthest world and level, the name plate, and
// the way into play, the level selection and the settings, profile, theme and how-to-play
// dialogs. The scene's face: its own buttons come here, each dialog owns its widgets and
// handlers, and what goes from one dialog to the next is a routine that awaits them.
class MenuController : public AdController, public engine::KeyHandler {
  public:
    explicit MenuController(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    using Picture = std::shared_ptr<engine::Texture>;

    // True until the menu has finished loading once in this run.
    static inline bool FirstTimesLoad = true;
    // The widest the name plate's text may grow; longer names are cut with an ellipsis.
    static constexpr float MAX_NAME_WIDTH = 300;

    // The menu's own widgets.
    engine::Image* imgBackgroundAbove = nullptr;
    engine::Image* imgBackgroundBelow = nullptr;
    engine::Label* labelChapter = nullptr;
    engine::Label* labelCoin = nullptr;
    engine::Label* lbAvatarUserName = nullptr;
    engine::Image* imgAvatarBackground = nullptr;
    engine::Image* imgAvatarThumb = nullptr;
    // Where a tap on the name plate counts as the profile button's.
    engine::Image* imgNamePlateHit = nullptr;
    std::vector<Picture> arrayAvatars;

    // Its dialogs, each on its own card in the popup layer.
    SettingsPopup* settings = nullptr;
    ProfilePopup* profile = nullptr;
    EditNamePopup* editName = nullptr;
    EditAvatarPopup* editAvatar = nullptr;
    BestTimesPopup* bestTimes = nullptr;
    MoreGamesPopup* moreGames = nullptr;
    RateUsPopup* rateUs = nullptr;
    TutorialPopup* tutorial = nullptr;
    ThemesPopup* themes = nullptr;
    DailyDealPopup* dailyDeal = nullptr;
    // Null once the day's chest is not offered on this visit, or has gone.
    PanelDailyChestController* dailyChestController = nullptr;

    void Start() override;

    void OnButtonStartClicked();
    void OnButtonChapterClicked();
    void OnButtonSettingsClicked();
    void OnButtonProfileClicked();
    void OnButtonThemeClicked();
    void OnButtonDailyDealClicked();
    // F1 or ? opens how to play (with the keys) while nothing else is up.
    void OnKey(const std::string& name) override;

    // The name plate and the avatar follow what is stored.
    void UpdateUserName();
    void UpdateAvatar();

    // The rules behind the screens, usable without a scene.

    // The player's name, or "Joker" before one is set.
    static std::string StoredUserName();
    // The stored avatar index when it names one of `count` avatars, else 0.
    static int32_t StoredAvatarIndex(size_t count);
    // The name to store for what was typed: trimmed, or none when nothing is left.
    static std::optional<std::string> CleanUserName(const std::string& typed);
    // The menu's world-and-level line; may set the record's level or unlock the first level.
    static std::string ChapterText(PlayerProgress& playerProgress, const GameWorld& world,
                                   GameLevelDataList* levels);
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
    engine::Routine AsyncSettings();
    engine::Routine AsyncUserProfile();
    engine::Routine AsyncDailyDeal();
    engine::Routine AsyncChangeTheme();
    void SetupPanelAvatar();
    Picture StoredAvatar() const;
    void OnThemeChanged();
    void ShowNetworkError();

    bool leaving_ = false;
};
