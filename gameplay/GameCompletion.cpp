// Winning a level: the rewards on disk first, then the level-completed popup with its stars,
// the next level in place, home, the full star chest and the bonus chests.
#include <functional>
#include <memory>
#include <vector>

#include "board/RTTileMap.h"
#include "content/Constant.h"
#include "content/GlobalData.h"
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
#include "gameplay/PanelLevelBonusController.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSession.h"
#include "progress/LevelCompletion.h"
#include "ui_kit/PopupController.h"

using namespace engine;

void GameController::OnGameCompleted() {
    StopCountDown();
    gameCompleted = true;
    GameLevel* level = GlobalData::GetCurrentGameLevel();
    const LevelReward reward = level ? level->levelReward : LevelReward{};
    const bool bonusLevel =
        level && level->thumbIndex == GameLevel::THUMB_BONUS && !reward.arrayBonus.empty();
    // The record forgets its board; the views keep showing it under the popup.
    GameSession::Win win = session_->ApplyWin();
    shownBoard_ = std::move(win.shownBoard);
    const bool firstWin = win.firstWin;
    BlockAllUIRaycast();
    cacheTotalStar = win.outcome.stars;
    cacheRewardCoin = win.outcome.coins;
    pendingWinWrites_ = std::move(win.writes);
    // The bonus chests come with the first win of a bonus level only, so they cannot be farmed.
    StartRoutine(
        AsyncStoreWinThenShow(bonusLevel && firstWin && levelBonusController && panelLevelRewardBonus));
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
    Node* panel = bonusPanel ? panelLevelRewardBonus : panelLevelCompleted;
    do {
        co_await WaitFrameDuration();
    } while (PopupController::PrepareNext(panel));
    if (bonusPanel) {
        levelBonusController->onClosed = [this] { ShowLevelCompletedPopup(cacheTotalStar, cacheRewardCoin); };
        ShowPanelLevelBonus();
        co_return;
    }
    ShowLevelCompletedPopup(cacheTotalStar, cacheRewardCoin);
}

void GameController::RunNextWinWrite() {
    if (pendingWinWrites_.empty()) return;
    auto write = std::move(pendingWinWrites_.front());
    pendingWinWrites_.erase(pendingWinWrites_.begin());
    write();
}

void GameController::ShowPanelLevelBonus() {
    GameLevel* level = GlobalData::GetCurrentGameLevel();
    if (!level || !levelBonusController) return;
    panelLevelRewardBonus->SetActive(true);
    levelBonusController->LoadLevelReward(level->levelReward);
    GameServices::ShowPopup(panelLevelRewardBonus, {}, {});
}

void GameController::ShowLevelCompletedPopup(int32_t stars, int32_t coins) {
    cacheTotalStar = stars;
    cacheRewardCoin = coins;
    UpdateLevelCompletedDialogUI(stars, coins);
    BlockAllUIRaycast();
    GameServices::ShowPopup(panelLevelCompleted, {}, [this, stars] {
        if (imgChest) {
            imgChest->RemoveAllListeners();
            if (GlobalData::ChestFull()) {
                if (particlePopupCompletedBg) particlePopupCompletedBg->SetActive(true);
                PlayEffects(particlePopupCompletedChestFull, true);
                imgChest->AddListener([this] { OnButtonOpenChestFullClicked(); });
            }
        }
        ProcessAnimateUIOnShowCompleted(stars);
        GameServices::PopulateNativeAd(panelNativeAdCompleted);
    });
}

void GameController::UpdateLevelCompletedDialogUI(int32_t stars, int32_t coins) {
    (void)stars;
    if (lbRewardCoin) lbRewardCoin->SetText(std::to_string(coins));
    for (Node* star : imgLevelCompletedStar) {
        if (star) star->localScale = {0, 0};
    }
    if (particlePopupCompletedBg) particlePopupCompletedBg->SetActive(false);
    PlayEffects(particlePopupCompletedChestFull, false);
    if (imgStarProgress) {
        imgStarProgress->SetWidth(
            GlobalData::ChestFull() ? 796.0f : 52.0f + GlobalData::GetStarChestProgressPercent() * 744.0f);
    }
    if (labelTopCoin) labelTopCoin->SetText(std::to_string(GlobalData::gameConfig->totalCoin));
}

void GameController::ProcessAnimateUIOnShowCompleted(int32_t stars) {
    const float delays[] = {0, 0.2f, 0.4f};
    for (int32_t i = 0; i < 3 && i < stars; ++i) {
        if (imgLevelCompletedStar[static_cast<size_t>(i)])
            StartRoutine(AsyncDelayShowStar(imgLevelCompletedStar[static_cast<size_t>(i)], delays[i], 0.3f));
    }
}

Routine GameController::AsyncDelayShowStar(Node* star, float delay, float duration) {
    co_await WaitSeconds(delay);
    star->localRotation = 0;
    co_await All(Tween::RotateZ(star, -359.9f, duration),
                 Tween::Scale(star, {1, 1}, duration, Ease::OutBack));
    star->localRotation = 0;
}

void GameController::OnButtonLevelClearHomeClicked() {
    GameServices::PlayButtonClicked();
    leaving_ = true;
    GameServices::ShowFullScreenPopup("LOADING...", [] {
        GameServices::RefreshNativeAd();
        const std::string menu = MenuSceneName();
        Scenes::Load(menu.empty() ? std::string(SceneNames::GAMEPLAY) : menu);
    });
}

void GameController::OnButtonNextClicked() {
    GameServices::PlayButtonClicked();
    GameServices::ClosePopup(panelLevelCompleted, [this] { OpenNextLevel(); });
}

void GameController::OpenNextLevel() {
    GameServices::ShowFullScreenPopup("Loading next level...", [this] { OnShowPopupNextLevelCompleted(); });
}

void GameController::OnShowPopupNextLevelCompleted() {
    ResetRaycastTarget();
    if (!LevelCompletion::SelectNextLevel()) {
        // The last level of the last world, or a world whose levels cannot be read: nothing to
        // play next, so the player goes home.
        if (GlobalData::GetCurrentGameLevel() &&
            GlobalData::GetWorldAtIndex(GlobalData::selectedGameWorldIndex + 1))
            GameServices::ShowKeptToastDialog(Constant::ERROR_NETWORK_NOT_REACHABLE, 2);
        leaving_ = true;
        const std::string menu = MenuSceneName();
        Scenes::Load(menu.empty() ? std::string(SceneNames::GAMEPLAY) : menu);
        return;
    }
    suspendTouchOnMap = true;
    StartRoutine(AsyncLoadNewGame());
}

void GameController::OnButtonOpenChestFullClicked() {
    GameServices::PlayButtonClicked();
    // One tap, one gift chest: the chest forgets its action until the popup shows again.
    if (imgChest) imgChest->RemoveAllListeners();
    GameServices::ClosePopup(panelLevelCompleted, [this] { OpenGiftBox(); });
}

void GameController::OnButtonHackFinishedGameClicked() {
    if (!session_ || gameCompleted) return;
    gameOnprogress->timeProgress = gameOnprogress->tileMap.totalTile;
    gameOnprogress->currentMatches = gameOnprogress->totalMatches;
    tileMapDataSource->Clean();
    OnGameCompleted();
}
