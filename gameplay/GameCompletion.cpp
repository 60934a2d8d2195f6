// Winning a level: the rewards on disk first, then the level-completed popup with its stars,
// the next level in place, home, the full star chest and the bonus chests.
#include <functional>
#include <memory>
#include <vector>

#include "board/RTTileMap.h"
#include "content/Constant.h"
#include "content/PlayerProgress.h"
#include "content/SceneNames.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameController.h"
#include "gameplay/GameServices.h"
#include "gameplay/LevelCompletedPopup.h"
#include "gameplay/PanelLevelBonusController.h"
#include "progress/DailyPlay.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSession.h"
#include "progress/LevelCompletion.h"
#include "ui_kit/PopupController.h"

using namespace engine;

void GameController::OnGameCompleted() {
    StopCountDown();
    gameCompleted = true;
    GameLevel* level = playerProgress.GetCurrentGameLevel();
    const LevelReward reward = level ? level->levelReward : LevelReward{};
    const bool bonusLevel =
        level && level->thumbIndex == GameLevel::THUMB_BONUS && !reward.arrayBonus.empty();
    // The record forgets its board; the views keep showing it under the popup.
    GameSession::Win win = session_->ApplyWin();
    shownBoard_ = std::move(win.shownBoard);
    const bool firstWin = win.firstWin;
    BlockAllUIRaycast();
    wonStars_ = win.outcome.stars;
    wonCoins_ = win.outcome.coins;
    pendingWinWrites_ = std::move(win.writes);
    // The bonus chests come with the first win of a bonus level only, so they cannot be farmed.
    StartRoutine(AsyncStoreWinThenShow(bonusLevel && firstWin && levelBonusController));
}

Routine GameController::AsyncStoreWinThenShow(bool bonusPanel) {
    // One file a frame, in the order the win wrote them, so no frame waits on several
    // writes; the popups show once everything is on disk.
    while (!pendingWinWrites_.empty()) {
        co_await WaitFrameDuration();
        RunNextWinWrite();
    }
    // Then whatever the spare frames have not made yet of the panel about to open, one picture
    // or text a frame: read all at once they took a dozen milliseconds of the frame that opened it.
    Node* panel = bonusPanel ? levelBonusController->GetNode() : levelCompleted->GetNode();
    do {
        co_await WaitFrameDuration();
    } while (PopupController::PrepareNext(panel));
    if (bonusPanel) {
        ShowPanelLevelBonus();
        co_await levelBonusController->Closed();
    }
    co_await AsyncLevelCompleted();
}

Routine GameController::AsyncLevelCompleted() {
    for (;;) {
        RefreshCoins();
        BlockAllUIRaycast();
        levelCompleted->Open(wonStars_, wonCoins_);
        co_await levelCompleted->Decided();
        switch (levelCompleted->NextStep()) {
            case LevelCompletedPopup::Next::NextLevel:
                OpenNextLevel();
                co_return;
            case LevelCompletedPopup::Next::Home:
                GoHome();
                co_return;
            case LevelCompletedPopup::Next::OpenChest:
                // The star chest, then this card again.
                co_await AsyncGiftBox();
                break;
        }
    }
}

void GameController::RunNextWinWrite() {
    if (pendingWinWrites_.empty()) return;
    auto write = std::move(pendingWinWrites_.front());
    pendingWinWrites_.erase(pendingWinWrites_.begin());
    write();
}

void GameController::ShowPanelLevelBonus() {
    GameLevel* level = playerProgress.GetCurrentGameLevel();
    if (!level || !levelBonusController) return;
    levelBonusController->Open(level->levelReward);
}

void GameController::GoHome() {
    leaving_ = true;
    GameServices::ShowFullScreenPopup("LOADING...", [] {
        GameServices::RefreshNativeAd();
        const std::string menu = MenuSceneName();
        Scenes::Load(menu.empty() ? std::string(SceneNames::GAMEPLAY) : menu);
    });
}

void GameController::OpenNextLevel() {
    GameServices::ShowFullScreenPopup("Loading next level...", [this] { OnShowPopupNextLevelCompleted(); });
}

void GameController::OnShowPopupNextLevelCompleted() {
    ResetRaycastTarget();
    // After the daily deal the player goes home: the day has one deal.
    const bool daily = DailyPlay::Current(playerProgress).has_value();
    if (daily || !LevelCompletion::SelectNextLevel(playerProgress)) {
        // The last level of the last world, or a world whose levels cannot be read: nothing to
        // play next, so the player goes home.
        if (!daily && playerProgress.GetCurrentGameLevel() &&
            playerProgress.GetWorldAtIndex(playerProgress.selectedGameWorldIndex + 1))
            GameServices::ShowKeptToastDialog(Constant::ERROR_NETWORK_NOT_REACHABLE, 2);
        leaving_ = true;
        const std::string menu = MenuSceneName();
        Scenes::Load(menu.empty() ? std::string(SceneNames::GAMEPLAY) : menu);
        return;
    }
    suspendTouchOnMap = true;
    StartRoutine(AsyncLoadNewGame());
}

void GameController::OnButtonHackFinishedGameClicked() {
    if (!session_ || gameCompleted) return;
    gameOnprogress->timeProgress = gameOnprogress->tileMap.totalTile;
    gameOnprogress->currentMatches = gameOnprogress->totalMatches;
    tileMapDataSource->Clean();
    OnGameCompleted();
}
