/*
 * Runs the start-up as a chain of coroutines. Start or a retry launches AsyncLoadAll, which awaits
 * AsyncWait for its fixed pauses and AsyncAdvanceBar after each of its four stages. When the
 * worlds or the menu cannot be used, the chain calls Fail and ends, and the retry button begins it
 * again from the first stage. The time spent in pauses and bar movement is reported to
 * StartupTiming.
 */
#include "menus/LoadingSceneController.h"

#include <chrono>

#include <optional>
#include <string>

#include "content/PlayerProgress.h"
#include "content/RequestUrl.h"
#include "content/ResourceManager.h"
#include "content/SceneNames.h"
#include "engine/AsyncLoad.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "menus/StartupTiming.h"
#include "progress/LevelCompletion.h"
#include "ui_kit/MenuServices.h"

using namespace engine;

void LoadingSceneController::Start() {
    engine::Log::Write("Start-up: loading screen up " +
                       std::to_string(static_cast<int>(StartupTiming::SinceLaunchMs())) + " ms after launch");
    totalTask = 4;
    currentTask = 0;
    timeProgressOneStep = 0.3f;
    StartRoutine(AsyncLoadAll());
}

void LoadingSceneController::OnButtonRetryClicked() {
    // failed_ is set in Fail alone, and the chain ends right after calling it, so a retry cannot
    // run beside an older chain. Clearing the flag at once makes a second press do nothing.
    if (!failed_) return;
    failed_ = false;
    if (panelError) panelError->SetActive(false);
    if (panelProgress) panelProgress->SetWidth(0);
    currentTask = 0;
    StartRoutine(AsyncLoadAll());
}

// This shows and logs the failure but cannot stop the coroutine: the caller has to co_return
// straight after it.
void LoadingSceneController::Fail(const char* reason) {
    failed_ = true;
    Log::Write(std::string("Oops... start-up stopped: ") + reason);
    if (lbError) lbError->text = reason;
    if (panelError) panelError->SetActive(true);
}

namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// A designed wait of the chain (a frame for negative seconds), kept apart from our own work.
Routine LoadingSceneController::AsyncWait(double seconds) {
    const double begin = NowMs();
    if (seconds < 0) {
        co_await WaitFrameDuration();
    } else {
        co_await WaitSeconds(seconds);
    }
    // The measured time is reported, not the requested one, since a wait ends on a frame and can
    // run a little over.
    StartupTiming::AddWaited(NowMs() - begin);
}

Routine LoadingSceneController::AsyncAdvanceBar() {
    if (!progressBar || !panelProgress) co_return;
    const float fullWidth = progressBar->Width();
    currentTask += 1;
    // With a bar 760 wide and four tasks, the second call gives 760 / 4 * 2 = 380, and the fourth
    // fills the bar.
    const Vector2 target{fullWidth / static_cast<float>(totalTask) * static_cast<float>(currentTask),
                         panelProgress->Height()};
    // Set before the tween starts, so that its completion is what ends the wait below.
    barMoving_ = true;
    UiTweens::Size(panelProgress, target, timeProgressOneStep).OnComplete([this] { barMoving_ = false; });
    auto barDone = [this] { return !barMoving_; };
    const double begin = NowMs();
    co_await WaitUntil(barDone);
    StartupTiming::AddWaited(NowMs() - begin);
}

Routine LoadingSceneController::AsyncLoadAll() {
    // 1. The player's record, themes, daily reset and star chests.
    co_await AsyncWait(-1);
    Time::SetTargetFrameRate(60);
    playerProgress.InitLocalData();
    currentTask = 0;
    co_await AsyncAdvanceBar();

    // 2. The worlds, with the player's unlocks merged in.
    auto worlds = std::make_shared<GameWorldDataList>();
    if (std::optional<std::string> text = Resources::LoadText(RequestUrl::GetGameWorldUrl())) {
        std::string error;
        if (std::optional<GameWorldDataList> read = GameWorldDataList::FromJsonText(*text, &error))
            *worlds = std::move(*read);
        else
            Log::Write("Oops... resource data/worlds does not parse: " + error);
    }
    co_await AsyncWait(-1);
    // A missing resource, text that does not parse and a list without worlds all arrive here as an
    // empty list.
    if (worlds->dataList.empty()) {
        Fail("The game's worlds could not be read.");
        co_return;
    }
    // The list has to be in place before the saved worlds are merged into it.
    playerProgress.gameWorldDataList = worlds;
    playerProgress.MergeSavedWorlds();
    LevelCompletion::OpenTheWorldAfterAFinishedOne(playerProgress);
    co_await AsyncWait(0.3);
    co_await AsyncAdvanceBar();

    // 3. The theme's pictures, and the menu built in the background but held back. Pictures
    // that come after the start (a page fetches them in the background) hold the bar here.
    co_await AsyncWait(0.15);
    if (ResourceManager::ActiveThemeArriving(playerProgress)) {
        Log::Write("Loading: the theme's pictures are on their way");
        const PlayerProgress* progress = &playerProgress;
        co_await WaitUntil([progress] { return !ResourceManager::ActiveThemeArriving(*progress); });
    }
    if (ResourceManager::instance) ResourceManager::instance->LoadThemeResources(playerProgress);
    menuLoad = Scenes::LoadAsync(SceneNames::MAINMENU);
    if (!menuLoad) {
        Fail("The main menu is missing from this build.");
        co_return;
    }
    // Keeps the finished menu from taking over while the bar is still moving; the last line of the
    // chain releases it.
    menuLoad->allowSceneActivation = false;
    co_await AsyncAdvanceBar();

    // 4. Until the menu is ready.
    std::shared_ptr<AsyncLoad> load = menuLoad;
    // Progress of 0.9 is enough, because activation is still held back. Whether the load failed is
    // looked at after the wait, before the bar's last step.
    auto menuReady = [load] { return load->isDone() || load->progress() >= 0.9f; };
    co_await WaitUntil(menuReady);
    if (load->failed()) {
        Fail("The main menu could not be built.");
        co_return;
    }
    co_await AsyncAdvanceBar();

    // 5. Music first, then the menu takes over.
    co_await AsyncWait(0.1);
    MenuServices::PlayBackgroundMusic();
    load->allowSceneActivation = true;
}
