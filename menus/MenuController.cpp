/*
 * Drives the main menu: it fills in the player's name, avatar, coins and chapter, and answers the
 * buttons and the help key. Longer actions run as coroutines that open a dialog, wait until it is
 * closed and then act on the step it reports. The ways out to another scene share the flag
 * leaving_, which keeps a second one from starting while the first is under way. The choices
 * themselves are kept in PlayerProgress and Settings, so they have to be written before a scene is
 * loaded.
 */
#include "menus/MenuController.h"

#include <algorithm>
#include <string>

#include "content/Constant.h"
#include "content/GlobalData.h"
#include "content/PlayerProgress.h"
#include "content/RequestUrl.h"
#include "content/ResourceManager.h"
#include "content/SceneNames.h"
#include "core/Saturating.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routines.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "engine/WallClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "menus/BestTimesPopup.h"
#include "menus/DailyDealPopup.h"
#include "menus/EditAvatarPopup.h"
#include "menus/EditNamePopup.h"
#include "menus/MoreGamesPopup.h"
#include "menus/PanelDailyChestController.h"
#include "menus/ProfilePopup.h"
#include "menus/RateUsPopup.h"
#include "menus/SettingsPopup.h"
#include "menus/StartupTiming.h"
#include "menus/TutorialPopup.h"
#include "progress/DailyPlay.h"
#include "progress/DailyRecord.h"
#include "progress/GameOnProgress.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/PopupController.h"
#include "ui_kit/ThemesPopup.h"
#include "ui_kit/TutorialCard.h"

using namespace engine;

namespace {

// Compares plain characters, independent of the locale; bytes of multi-byte characters do not
// match and stay in the name.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

// ---- Rules ----

std::string MenuController::StoredUserName() {
    return Settings::GetString(Constant::PREF_USER_NAME, Constant::DEFAULT_USER_NAME);
}

// An index outside the table falls back to 0: with 16 avatars, 15 is kept while 16 and -1 give 0.
// A count of 0 gives 0 too, so the caller has to check for an empty table before using the result.
int32_t MenuController::StoredAvatarIndex(size_t count) {
    int index = Settings::GetInt(Constant::PREF_AVATAR_INDEX, 0);
    if (index < 0 || static_cast<size_t>(index) >= count) return 0;
    return index;
}

// Blanks are cut at both ends and kept inside: "  Ann Lee " becomes "Ann Lee". A name of nothing
// but blanks gives nullopt.
std::optional<std::string> MenuController::CleanUserName(const std::string& typed) {
    size_t begin = 0;
    size_t end = typed.size();
    while (begin < end && IsBlank(typed[begin])) ++begin;
    while (end > begin && IsBlank(typed[end - 1])) --end;
    if (begin == end) return std::nullopt;
    return typed.substr(begin, end - begin);
}

// Gives the ribbon's text, such as "World - Level", or the world's title alone when there are no
// levels. It can also write: a first level may be stored in the config, or unlocked and saved.
std::string MenuController::ChapterText(PlayerProgress& playerProgress, const GameWorld& world,
                                        GameLevelDataList* levels) {
    if (!levels || levels->dataList.empty()) return world.title;
    GameConfig& config = playerProgress.Config();
    auto& list = levels->dataList;
    const GameLevel* level = nullptr;
    // A negative levelID means that no level has been chosen yet, so the first one is taken and
    // stored.
    if (config.levelID < 0) {
        config.levelID = list.front().levelID;
        playerProgress.UpdateGameConfig();
        level = &list.front();
    } else {
        auto byId = std::find_if(list.begin(), list.end(),
                                 [&](const GameLevel& l) { return l.levelID == config.levelID; });
        if (byId != list.end()) {
            level = &*byId;
        } else {
            // The stored level is not in this world's list. The first open level lends its title,
            // and the config keeps its levelID.
            auto open =
                std::find_if(list.begin(), list.end(), [](const GameLevel& l) { return !l.isLocked; });
            if (open != list.end()) {
                level = &*open;
            } else {
                // No level is open at all: the first is unlocked and saved, so the world has
                // somewhere to begin.
                list.front().isLocked = false;
                levels->Save(world.worldID);
                level = &list.front();
            }
        }
    }
    return world.title + " - " + level->title;
}

// Decides whether to ask for a rating and records the ask in the same call, so calling it twice in
// a row does not give the same answer twice.
bool MenuController::CheckRateUs() {
    int version = Settings::GetInt(Constant::PREF_VERSION, -1);
    int asks = Settings::GetInt(Constant::PREF_ASK, 0);
    int accepted = Settings::GetInt(Constant::PREF_ACCEPT, 0);
    int games = Settings::GetInt(Constant::PREF_TOTAL_GAMES, 0);
    int index = Settings::GetInt(Constant::PREF_TOTAL_INDEX, 0);
    // A newer version starts the counting afresh, even for a player whose PREF_ACCEPT was set
    // before. The local copies are reset as well, because the code below goes on with them.
    if (version < Constant::VersionCode) {
        Settings::SetInt(Constant::PREF_VERSION, Constant::VersionCode);
        for (const char* key : {Constant::PREF_ASK, Constant::PREF_ACCEPT, Constant::PREF_TOTAL_GAMES,
                                Constant::PREF_TOTAL_INDEX}) {
            Settings::SetInt(key, 0);
        }
        Settings::Save();
        asks = games = index = 0;
    } else if (accepted > 0) {
        return false;
    }
    const auto& thresholds = GlobalData::ArrayFinishedGames;
    const int count = static_cast<int>(thresholds.size());
    // A damaged index past the table counts as the last threshold.
    index = std::clamp(index, 0, count - 1);
    // Strictly more games than the threshold are needed. If the table were 3, 10, 20, then index 0
    // with 12 games asks now; the search skips 10 and stores index 2, so the next ask comes at 21
    // games.
    if (games <= thresholds[static_cast<size_t>(index)]) return false;
    int next = -1;
    for (int j = index + 1; j < count; ++j) {
        if (thresholds[static_cast<size_t>(j)] > games) {
            next = j;
            break;
        }
    }
    if (next >= 0) {
        Settings::SetInt(Constant::PREF_TOTAL_INDEX, next);
    } else {
        // No threshold lies above the games played, so PREF_ACCEPT is set and later calls return
        // false until the version changes.
        Settings::SetInt(Constant::PREF_ACCEPT, 1);
    }
    Settings::SetInt(Constant::PREF_ASK, Saturating::Add(asks, 1));
    Settings::Save();
    return true;
}

// Reads and decides without storing anything; OnLoadFinished writes the new askTime when the
// answer is yes. A time that does not parse counts as no.
bool MenuController::ShouldOfferDailyChest(const GameConfig& config, const DateTime& now) {
    if (config.gainedDaily) return false;
    std::optional<DateTime> asked = DateTime::Parse(config.askTime, Constant::FORMAT_TIME);
    if (!asked) return false;
    // The comparison is strict: with a delay of 3600 seconds, say, an ask at 10:00:00 is not
    // repeated at exactly 11:00:00 but after it.
    return asked->AddSeconds(Constant::DAILY_ASK_DELAY) < now;
}

// ---- Scene start ----

void MenuController::Start() {
    // Back in the menu, no daily deal is being played: the next level chosen is a level.
    DailyPlay::Clear(playerProgress);
    StartRoutine(AsyncUpdateUIOnLoad());
}

Routine MenuController::AsyncUpdateUIOnLoad() {
    co_await WaitFrameDuration();
    // One frame of the menu has been drawn by now.
    if (FirstTimesLoad) StartupTiming::ReportMenuDrawn();
    SetupPanelAvatar();
    co_await WaitFrameDuration();
    GameConfig& config = playerProgress.Config();
    if (labelCoin) labelCoin->text = std::to_string(config.totalCoin);
    // Without theme resources the background picture set by the scene stays.
    if (imgBackgroundAbove && ResourceManager::instance && ResourceManager::instance->themeBackground) {
        imgBackgroundAbove->texture = ResourceManager::instance->themeBackground;
    }
    // A world has to be chosen before the lookup below, or a new player's ribbon would stay empty.
    if (config.worldID < 0) {
        if (GameWorld* first = playerProgress.GetFirstGameWorld()) {
            config.worldID = first->worldID;
            playerProgress.UpdateGameConfig();
        }
    }
    if (GameWorld* world = playerProgress.GetConfigGameWorld()) {
        std::shared_ptr<GameLevelDataList> levels = GameLevelDataList::Obtain(playerProgress, world->worldID);
        if (labelChapter) labelChapter->text = ChapterText(playerProgress, *world, levels.get());
    }
    // The first time, the menu appears from behind the loading screen and the rating question is
    // passed over; later it comes from behind the full-screen popup. Both ways go on to
    // OnLoadFinished once their cover is closed.
    if (FirstTimesLoad) {
        FirstTimesLoad = false;
        co_await WaitFrameDuration();
        MenuServices::CloseLoadingScreen([this] { StartRoutine(OnLoadFinished()); });
        co_return;
    }
    if (CheckRateUs() && rateUs) rateUs->Show();
    co_await WaitSeconds(0.1);
    MenuServices::CloseFullScreenPopup([this] { StartRoutine(OnLoadFinished()); });
}

Routine MenuController::OnLoadFinished() {
    co_await WaitFrameDuration();
    co_await WaitSeconds(0.3);
    GameConfig& config = playerProgress.Config();
    Node* panel = dailyChestController ? dailyChestController->GetNode() : nullptr;
    if (!panel) co_return;
    const DateTime now = WallClock::Now();
    if (ShouldOfferDailyChest(config, now)) {
        // The time is stored before the chest is shown, so leaving without taking it still starts
        // a new delay.
        config.askTime = now.Format(Constant::FORMAT_TIME);
        playerProgress.UpdateGameConfig();
        panel->SetActive(true);
        dailyChestController->ShowDailyChest();
    } else {
        panel->Destroy();
        // OnKey looks at this pointer's node, so it must not outlive the destroyed panel.
        dailyChestController = nullptr;
    }
}

// ---- Play on and level selection ----

void MenuController::OnButtonStartClicked() {
    if (leaving_) return;
    MenuServices::PlayButtonClicked();
    // Set before the popup opens, so a second tap during its animation does nothing. The flag is
    // released when the start fails or AsyncStartNewGame reaches its end.
    leaving_ = true;
    MenuServices::ShowFullScreenPopup("Loading...", [this] { StartRoutine(AsyncStartNewGame()); });
}

void MenuController::ShowNetworkError() {
    leaving_ = false;
    MenuServices::CloseFullScreenPopup(
        [] { MenuServices::ShowToastDialog(Constant::ERROR_NETWORK_NOT_REACHABLE, 2); });
}

// Turns the stored world and level ids into the indices the game scene is chosen by. A missing
// world, an empty list or an id that is not found ends in the error toast, with the menu usable
// again.
Routine MenuController::AsyncStartNewGame() {
    co_await WaitFrameDuration();
    GameWorld* world = playerProgress.GetConfigGameWorld();
    std::shared_ptr<GameLevelDataList> levels =
        world ? GameLevelDataList::Obtain(playerProgress, world->worldID)
              : std::shared_ptr<GameLevelDataList>();
    if (!levels || levels->dataList.empty()) {
        ShowNetworkError();
        co_return;
    }
    GameConfig& config = playerProgress.Config();
    const int32_t worldIndex = playerProgress.GetConfigGameWorldIndex();
    int32_t levelIndex = -1;
    if (config.levelID < 0) {
        config.levelID = levels->dataList.front().levelID;
        playerProgress.UpdateGameConfig();
        levelIndex = 0;
    } else {
        for (size_t i = 0; i < levels->dataList.size(); ++i) {
            if (levels->dataList[i].levelID == config.levelID) {
                levelIndex = static_cast<int32_t>(i);
                break;
            }
        }
    }
    if (worldIndex < 0 || levelIndex < 0) {
        ShowNetworkError();
        co_return;
    }
    // The selection must be complete before AsyncPrepareNewGame, which may load the game scene.
    playerProgress.selectedGameLevelDataList = levels;
    playerProgress.selectedGameWorldIndex = worldIndex;
    playerProgress.selectedGameLevelIndex = levelIndex;
    GameWorld chosenWorld = *playerProgress.GetWorldAtIndex(worldIndex);
    GameLevel chosenLevel = levels->dataList[static_cast<size_t>(levelIndex)];
    co_await AsyncPrepareNewGame(chosenWorld, chosenLevel);
    leaving_ = false;
}

// World and level are taken by value: the coroutine keeps its own copies across its waits,
// whatever happens to the lists meanwhile.
Routine MenuController::AsyncPrepareNewGame(GameWorld gameWorld, GameLevel gameLevel) {
    co_await WaitFrameDuration();
    const bool canPlay = Scenes::IsRegistered(SceneNames::GAMEPLAY);
    // A game already under way on this level is continued; otherwise a fresh one is prepared from
    // the resources.
    if (GameOnProgress::Load(gameWorld.worldID, gameLevel.levelID)) {
        if (canPlay) {
            Scenes::Load(SceneNames::GAMEPLAY);
            co_return;
        }
    } else {
        std::unique_ptr<GameOnProgress> fresh =
            GameOnProgress::PrepareFromResource(gameWorld.worldID, gameLevel.levelID);
        co_await WaitFrameDuration();
        if (!fresh) {
            MenuServices::CloseFullScreenPopup(
                [] { MenuServices::ShowToastDialog(Constant::ERROR_NETWORK_NOT_REACHABLE, 2); });
            co_return;
        }
        if (canPlay) {
            Scenes::Load(SceneNames::GAMEPLAY);
            co_return;
        }
    }
    // Reached from both branches when the game scene is not registered; closing the popup gives
    // the menu back.
    Log::Write("GameScene is not in this build: staying on " + Scenes::CurrentName() + " (world " +
               std::to_string(gameWorld.worldID) + ", level " + std::to_string(gameLevel.levelID) + ")");
    MenuServices::CloseFullScreenPopup({});
}

void MenuController::OnButtonChapterClicked() {
    if (leaving_) return;
    MenuServices::PlayButtonClicked();
    // Not cleared on this path, as the level selection is about to replace the menu.
    leaving_ = true;
    MenuServices::ShowFullScreenPopup("Loading...", [] { Scenes::LoadAsync(SceneNames::CHAPTERLEVEL); });
}

// ---- Settings ----

void MenuController::OnKey(const std::string& name) {
    if (!TutorialCard::IsHelpKey(name) || EventSystem::KeyTaken() || PopupController::BlocksBack()) return;
    if (!tutorial || tutorial->IsOpen() ||
        (dailyChestController && dailyChestController->GetNode()->ActiveSelf()))
        return;
    // The key is taken after the checks above, so a press that opens nothing here is left for
    // other handlers.
    EventSystem::TakeKey();
    MenuServices::PlayButtonClicked();
    if (tutorial->PrepareTutorial()) tutorial->OpenTutorial();
}

void MenuController::OnButtonSettingsClicked() {
    MenuServices::PlayButtonClicked();
    if (!settings || settings->IsOpen()) return;
    StartRoutine(AsyncSettings());
}

// NextStep is read once the card has closed, so the tutorial or the other games open after the
// settings and not on top of them.
Routine MenuController::AsyncSettings() {
    settings->PrepaprePanelSettings();
    settings->Show();
    co_await settings->Closed();
    switch (settings->NextStep()) {
        case SettingsPopup::Next::HowToPlay:
            if (tutorial) tutorial->OpenTutorial();
            break;
        case SettingsPopup::Next::MoreGames:
            if (moreGames) moreGames->Show();
            break;
        case SettingsPopup::Next::Nothing:
            break;
    }
}

// ---- Profile, name and avatar ----

void MenuController::SetupPanelAvatar() {
    UpdateUserName();
    UpdateAvatar();
}

void MenuController::UpdateUserName() {
    if (!lbAvatarUserName) return;
    // The shortened name is the one measured below; measuring the stored name would make the plate
    // too wide for what it shows.
    const std::string shown = MenuUi::FitText(lbAvatarUserName, StoredUserName(), MAX_NAME_WIDTH);
    const float w = lbAvatarUserName->PreferredSize(shown).x;
    auto* labelRect = lbAvatarUserName->GetNode()->GetComponent<RectTransform>();
    // The 32 is spare room, and the 130 added for the plate is where the label starts on it. A
    // text 200 wide gives a label of 232 and a plate and hit area of 362.
    if (labelRect) labelRect->SetWidth(w + 32);
    if (imgAvatarBackground) {
        if (auto* plate = imgAvatarBackground->GetNode()->GetComponent<RectTransform>())
            plate->SetWidth(w + 32 + 130);
    }
    if (imgNamePlateHit) {
        if (auto* hit = imgNamePlateHit->GetNode()->GetComponent<RectTransform>())
            hit->SetWidth(w + 32 + 130);
    }
    lbAvatarUserName->text = shown;
}

// Null when no avatars were loaded, since index 0 would then point past the end of the table.
MenuController::Picture MenuController::StoredAvatar() const {
    if (arrayAvatars.empty()) return nullptr;
    return arrayAvatars[static_cast<size_t>(StoredAvatarIndex(arrayAvatars.size()))];
}

void MenuController::UpdateAvatar() {
    if (imgAvatarThumb && !arrayAvatars.empty()) imgAvatarThumb->texture = StoredAvatar();
}

void MenuController::OnButtonProfileClicked() {
    MenuServices::PlayButtonClicked();
    if (!profile || profile->IsOpen()) return;
    StartRoutine(AsyncUserProfile());
}

// The profile, and back to it from the name, the avatar and the best times, until the player
// closes it.
Routine MenuController::AsyncUserProfile() {
    for (;;) {
        // Name and avatar are read from the settings on each round, so an edit just made shows
        // when the profile comes back.
        profile->OpenUserProfile(StoredUserName(), StoredAvatar());
        co_await profile->Closed();
        switch (profile->NextStep()) {
            case ProfilePopup::Next::EditName:
                editName->OpenEditName(StoredUserName());
                co_await editName->Closed();
                break;
            case ProfilePopup::Next::EditAvatar:
                editAvatar->OpenEditAvatar();
                co_await editAvatar->Closed();
                break;
            case ProfilePopup::Next::BestTimes:
                // The world the player has reached, to begin with.
                bestTimes->OpenBestTimes(std::max(playerProgress.GetConfigGameWorldIndex(), 0));
                co_await bestTimes->Closed();
                break;
            case ProfilePopup::Next::Nothing:
                co_return;
        }
    }
}

// ---- Themes ----

void MenuController::OnButtonDailyDealClicked() {
    if (leaving_ || !dailyDeal) return;
    MenuServices::PlayButtonClicked();
    StartRoutine(AsyncDailyDeal());
}

// Today's deal: the card, then the game when the player chooses to play it.
Routine MenuController::AsyncDailyDeal() {
    dailyDeal->OpenDailyDeal(WallClock::Now(), DailyRecord::Load());
    co_await dailyDeal->Closed();
    // The card may have been open for a while, so leaving_ is checked again in case another way
    // out has started.
    if (dailyDeal->NextStep() != DailyDealPopup::Next::Play || leaving_) co_return;
    const std::optional<DailyDeal> deal = DailyPlay::Today();
    std::string error;
    // The order matters: Select changes the player's selection, so it comes last, after the deal
    // and the scene are known to exist.
    if (!deal || !Scenes::IsRegistered(SceneNames::GAMEPLAY) ||
        !DailyPlay::Select(playerProgress, *deal, &error)) {
        if (!error.empty()) Log::Write("Oops... " + error);
        MenuServices::ShowToastDialog(Constant::ERROR_NETWORK_NOT_REACHABLE, 2);
        co_return;
    }
    leaving_ = true;
    MenuServices::ShowFullScreenPopup("Loading...", [] { Scenes::Load(SceneNames::GAMEPLAY); });
}

void MenuController::OnButtonThemeClicked() {
    MenuServices::PlayButtonClicked();
    if (themes) themes->OpenThemePopup([this] { OnThemeChanged(); });
}

void MenuController::OnThemeChanged() { StartRoutine(AsyncChangeTheme()); }

// Cross-fades to the new theme: the lower image gets the new picture, the upper one fades out over
// it, and then the two swap roles.
Routine MenuController::AsyncChangeTheme() {
    co_await WaitFrameDuration();
    if (!ResourceManager::instance || !imgBackgroundAbove || !imgBackgroundBelow) co_return;
    // A theme whose pictures come after the start (in a page) is shown once they are here.
    if (ResourceManager::ActiveThemeArriving(playerProgress)) {
        MenuServices::ShowToastDialog("Loading the theme...", 2);
        const PlayerProgress* progress = &playerProgress;
        co_await WaitUntil([progress] { return !ResourceManager::ActiveThemeArriving(*progress); });
    }
    ResourceManager::instance->LoadThemeResources(playerProgress);
    imgBackgroundBelow->GetNode()->SetActive(true);
    imgBackgroundBelow->texture = ResourceManager::instance->themeBackground;
    UiTweens::Fade(imgBackgroundAbove, 0, 0.2f).OnComplete([this] {
        Image* faded = imgBackgroundAbove;
        // The faded image goes behind its siblings, so the next change again finds the visible
        // picture in front and the spare one beneath.
        faded->GetNode()->SetAsFirstSibling();
        imgBackgroundAbove = imgBackgroundBelow;
        imgBackgroundBelow = faded;
        Color c = faded->color;
        // The fade left the alpha at 0; without this the image would stay invisible when it
        // carries the next theme.
        c.a = 1;
        faded->color = c;
        // Lets go of the old theme's picture, which the hidden image would otherwise keep in
        // memory.
        faded->texture.reset();
        faded->GetNode()->SetActive(false);
    });
}
