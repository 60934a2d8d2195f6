// Undo, hint and shuffle from the game screen, the more-bonus popup that sells them, and the
// revive offer after a full tray.
#include <memory>
#include <string>

#include "board/RTTileMap.h"
#include "content/Constant.h"
#include "content/PlayerProgress.h"
#include "content/ResourceManager.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "gameplay/BoosterTips.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameController.h"
#include "gameplay/GameFlow.h"
#include "gameplay/GameServices.h"
#include "gameplay/MoreBoostersPopup.h"
#include "gameplay/RevivePopup.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSession.h"
#include "progress/LevelCompletion.h"
#include "ui_kit/CoinCounter.h"

using namespace engine;

void GameController::SetBadge(int32_t bonusKind) {
    Label* badge = bonusKind == BONUS_KIND_UNDO   ? baggedUndo
                   : bonusKind == BONUS_KIND_HINT ? baggedHint
                                                  : baggedShuffle;
    if (badge) badge->SetText(BoosterStock::BadgeText(BoosterStock::Count(playerProgress, bonusKind)));
}

void GameController::SetupBaggedButtons() {
    for (int32_t kind : {BONUS_KIND_UNDO, BONUS_KIND_HINT, BONUS_KIND_SHUFFLE}) SetBadge(kind);
}

// ---- Undo ----

void GameController::OnButtonUndoClicked() {
    if (boosterTips) boosterTips->Dismiss();
    if (suspendTouchOnMap || !loaded_ || !session_) return;
    GameServices::PlayButtonClicked();
    if (session_->Board().IsBaggedEmpty()) {
        GameServices::ShowToastDialog(Constant::ERROR_BAGGED_EMPTY, 2);
        return;
    }
    if (!BoosterStock::Spend(playerProgress, BONUS_KIND_UNDO)) {
        PauseTheGame();
        ShowPopupMoreBonus(BONUS_KIND_UNDO);
        return;
    }
    SetBadge(BONUS_KIND_UNDO);
    const RTTileMove move = session_->Undo();
    if (!move) {
        Log::Detail("FAILED UNDO");
        return;
    }
    suspendTouchOnMap = true;
    tileMapDataSource->Show(move, [this] {
        suspendTouchOnMap = false;
        Log::Detail("SUCCESS UNDO");
    });
}

// ---- Hint ----

void GameController::OnButtonHintClicked() {
    if (boosterTips) boosterTips->Dismiss();
    if (suspendTouchOnMap || !loaded_ || !session_) return;
    GameServices::PlayButtonClicked();
    // Only plans that never fill the tray on their way to the three are offered.
    std::vector<RTTilePtr> tiles = session_->HintPlan();
    if (tiles.empty()) {
        GameServices::ShowToastDialog(Constant::ERROR_NO_MATCH_FOUND, 2);
        return;
    }
    if (!BoosterStock::Spend(playerProgress, BONUS_KIND_HINT)) {
        PauseTheGame();
        ShowPopupMoreBonus(BONUS_KIND_HINT);
        return;
    }
    SetBadge(BONUS_KIND_HINT);
    // The match counts before its tiles move; until they have all landed a save keeps the
    // position from before the hint.
    session_->BeginHint();
    UpdateTimeProgressBar();
    StopCountDown();
    suspendTouchOnMap = true;
    StartRoutine(AsyncPlayHint(std::move(tiles)));
}

Routine GameController::AsyncPlayHint(std::vector<RTTilePtr> tiles) {
    // The picks 0.15 s apart, as a quick finger would make them, then a moment for the last.
    for (const auto& tile : tiles) {
        tileMapDataSource->Show(session_->PickForHint(tile), {});
        co_await WaitSeconds(HINT_PICK_GAP_SECONDS);
    }
    co_await WaitSeconds(HINT_TAIL_SECONDS);
    session_->FinishHint();
    StartRoutine(AsyncDelayTouchEventOnTileMap(TAP_GUARD_SECONDS, [this] { OnCompletedHintDelay(); }));
}

void GameController::OnCompletedHintDelay() {
    if (session_ && session_->IsWon()) {
        OnGameCompleted();
        AfterDelay(0.1f, [] {
            GameServices::PlayLevelCompleted();
            GameServices::PlayVibration();
        });
        return;
    }
    // The hint's three were heard as they popped in the tray.
    RestartCountDown();
}

// ---- Shuffle ----

void GameController::OnButtonShuffleClicked() {
    if (boosterTips) boosterTips->Dismiss();
    if (suspendTouchOnMap || !loaded_) return;
    GameServices::PlayButtonClicked();
    if (!BoosterStock::Spend(playerProgress, BONUS_KIND_SHUFFLE)) {
        PauseTheGame();
        ShowPopupMoreBonus(BONUS_KIND_SHUFFLE);
        return;
    }
    SetBadge(BONUS_KIND_SHUFFLE);
    PauseTheGame();
    StartRoutine(AsyncShufleTiles());
}

Routine GameController::AsyncShufleTiles() {
    co_await GameFlow::OverlayShown("SHUFFLE...");
    co_await AsyncShuffleBoard();
    co_await GameFlow::OverlayHidden();
    ResumeTheGame();
}

Routine GameController::AsyncShuffleBoard() {
    co_await WaitSeconds(0.2);
    if (!session_) co_return;
    // The work spreads over frames behind the overlay; the board shows each step's moves.
    RTTileShuffle shuffle = session_->Shuffle(playerProgress.FairDealsEnabled());
    while (true) {
        const bool more = shuffle.Step();
        for (const RTTileMove& move : shuffle.TakeMoves()) tileMapDataSource->ShowAtOnce(move);
        if (!more) break;
        co_await WaitFrameDuration();
    }
    tileMapDataSource->ShowNewPictures(shuffle.RefreshTiles());
}

// ---- More-boosters popup ----

void GameController::ShowPopupMoreBonus(int32_t bonusKind) {
    if (moreBoosters) StartRoutine(AsyncMoreBoosters(bonusKind));
}

// The offer for a booster that ran out; too few coins lead on to the coin shop.
Routine GameController::AsyncMoreBoosters(int32_t bonusKind) {
    moreBoosters->onStockChanged = [this] { ShowStock(); };
    moreBoosters->Open(bonusKind);
    co_await moreBoosters->Closed();
    if (moreBoosters->NextStep() == MoreBoostersPopup::Next::Shop) {
        OpenShopMini();
    } else {
        ResumeTheGame();
    }
}

void GameController::RefreshCoins() {
    if (auto* counter = labelTopCoin ? labelTopCoin->GetNode()->GetComponent<CoinCounter>() : nullptr)
        counter->Refresh();
}

void GameController::ShowStock() {
    SetupBaggedButtons();
    RefreshCoins();
}

// ---- Revive ----

void GameController::ShowPopupRevive() {
    if (revive) StartRoutine(AsyncOutOfSpace());
}

// The tray is full: the offer, then a shuffle that plays on, or the level again.
Routine GameController::AsyncOutOfSpace() {
    GameWorld* world = playerProgress.GetCurrentGameWorld();
    GameLevel* level = playerProgress.GetCurrentGameLevel();
    BlockAllUIRaycast();
    // The tray's pictures as the board shows them, the theme's.
    std::vector<RevivePopup::Picture> tray;
    const auto* pictures = ResourceManager::instance ? &ResourceManager::instance->arrayTiles : nullptr;
    if (session_ && pictures) {
        for (const auto& tile : session_->Board().baggedTiles.arrayTiles) {
            const int32_t key = tile ? tile->textureKey : -1;
            tray.push_back(key >= 0 && static_cast<size_t>(key) < pictures->size() ? (*pictures)[key]
                                                                                   : nullptr);
        }
    }
    revive->Open(world && level ? StageTitle(*world, *level) : revive->LevelTitle(), tray);
    co_await revive->Closed();
    if (revive->NextStep() == RevivePopup::Next::LookBack) {
        StartRoutine(AsyncLossReview());
        co_return;
    }
    if (revive->NextStep() == RevivePopup::Next::Restart) {
        // The revive declined: the game is lost.
        if (gameOnprogress) LevelCompletion::CountLoss(playerProgress, *gameOnprogress);
        RestartLevel();
        co_return;
    }
    co_await GameFlow::OverlayShown("SHUFFLE...");
    ResetRaycastTarget();
    co_await AsyncShuffleBoard();
    co_await GameFlow::OverlayHidden();
    ResumeTheGame();
}
