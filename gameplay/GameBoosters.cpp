// Undo, hint and shuffle from the game screen, the more-bonus popup that sells them, and the
// revive offer after a full tray.
#include <memory>

#include "board/RTTileMap.h"
#include "content/Constant.h"
#include "content/GlobalData.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameController.h"
#include "gameplay/GameOnProgress.h"
#include "gameplay/GameServices.h"
#include "gameplay/GameSession.h"
#include "gameplay/LevelCompletion.h"

using namespace engine;

void GameController::SetBadge(int32_t bonusKind) {
    Label* badge = bonusKind == BONUS_KIND_UNDO   ? baggedUndo
                   : bonusKind == BONUS_KIND_HINT ? baggedHint
                                                  : baggedShuffle;
    if (badge) badge->SetText(BoosterStock::BadgeText(BoosterStock::Count(bonusKind)));
}

void GameController::SetupBaggedButtons() {
    for (int32_t kind : {BONUS_KIND_UNDO, BONUS_KIND_HINT, BONUS_KIND_SHUFFLE}) SetBadge(kind);
}

// ---- Undo ----

void GameController::OnButtonUndoClicked() {
    if (suspendTouchOnMap || !loaded_ || !session_) return;
    GameServices::PlayButtonClicked();
    if (session_->Board().IsBaggedEmpty()) {
        GameServices::ShowToastDialog(Constant::ERROR_BAGGED_EMPTY, 2);
        return;
    }
    if (!BoosterStock::Spend(BONUS_KIND_UNDO)) {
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
    if (suspendTouchOnMap || !loaded_ || !session_) return;
    GameServices::PlayButtonClicked();
    // Only plans that never fill the tray on their way to the three are offered.
    std::vector<RTTilePtr> tiles = session_->HintPlan();
    if (tiles.empty()) {
        GameServices::ShowToastDialog(Constant::ERROR_NO_MATCH_FOUND, 2);
        return;
    }
    if (!BoosterStock::Spend(BONUS_KIND_HINT)) {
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
    RestartCountDown();
    AfterDelay(0.1f, [] {
        GameServices::PlayPieceMatch();
        GameServices::PlayVibration();
    });
}

// ---- Shuffle ----

void GameController::OnButtonShuffleClicked() {
    if (suspendTouchOnMap || !loaded_) return;
    GameServices::PlayButtonClicked();
    if (!BoosterStock::Spend(BONUS_KIND_SHUFFLE)) {
        PauseTheGame();
        ShowPopupMoreBonus(BONUS_KIND_SHUFFLE);
        return;
    }
    SetBadge(BONUS_KIND_SHUFFLE);
    PauseTheGame();
    GameServices::ShowFullScreenPopup("SHUFFLE...", [this] { ShufleTiles(); });
}

void GameController::ShufleTiles() { StartRoutine(AsyncShufleTiles()); }

Routine GameController::AsyncShufleTiles() {
    co_await WaitSeconds(0.2);
    if (session_) {
        // The work spreads over frames behind the overlay; the board shows each step's moves.
        RTTileShuffle shuffle = session_->Shuffle(GlobalData::FairDealsEnabled());
        while (true) {
            const bool more = shuffle.Step();
            for (const RTTileMove& move : shuffle.TakeMoves()) tileMapDataSource->ShowAtOnce(move);
            if (!more) break;
            co_await WaitFrameDuration();
        }
        tileMapDataSource->ShowNewPictures(shuffle.RefreshTiles());
    }
    GameServices::CloseFullScreenPopup([this] { OnShuffleReadyResume(); });
}

// ---- More-bonus popup ----

void GameController::ShowPopupMoreBonus(int32_t bonusKind) {
    requestBonusKind = bonusKind;
    const char* title = bonusKind == BONUS_KIND_UNDO   ? "MORE UNDOS"
                        : bonusKind == BONUS_KIND_HINT ? "MORE HINTS"
                                                       : "MORE SHUFFLES";
    const std::string& picture = bonusKind == BONUS_KIND_UNDO   ? bonusUndoSprite
                                 : bonusKind == BONUS_KIND_HINT ? bonusHintSprite
                                                                : bonusShuffleSprite;
    if (lbMoreBonusTitle) lbMoreBonusTitle->SetText(title);
    for (Image* image : {imgBonus1, imgBonus2}) {
        if (image) image->SetPicture(picture);
    }
    GameServices::ShowPopup(panelMoreBonus, {}, [this] { ShowShopCoin(); });
}

void GameController::ShowShopCoin() {
    if (!imgShopCoin) return;
    imgShopCoin->SetActive(true);
    UpdateShopCoinDisplay();
    imgShopCoin->localScale = {0, 0};
    Tween::Scale(imgShopCoin, {1, 1}, 0.3f, Ease::OutBack);
}

void GameController::CloseShopCoin() {
    if (!imgShopCoin) return;
    Node* coin = imgShopCoin;
    Tween::Scale(coin, {0, 0}, 0.3f, Ease::InBack).OnComplete([coin] { coin->SetActive(false); });
}

void GameController::UpdateShopCoinDisplay() {
    const std::string coins = std::to_string(GlobalData::gameConfig->totalCoin);
    if (labelCoin) labelCoin->SetText(coins);
    if (labelTopCoin) labelTopCoin->SetText(coins);
}

void GameController::OnButtonMoreBonusCloseClicked() {
    GameServices::PlayButtonClicked();
    CloseShopCoin();
    GameServices::ClosePopup(panelMoreBonus, [this] { ResumeTheGame(); });
}

void GameController::OnButtonMoreBonusBuyCoinClicked() {
    GameServices::PlayButtonClicked();
    if (!BoosterStock::BuyWithCoins(requestBonusKind)) {
        CloseShopCoin();
        GameServices::ClosePopup(panelMoreBonus, [this] { OpenShopMini(); });
        GameServices::ShowToastDialog(Constant::ERROR_NOT_ENOUGH_COIN, 2);
        return;
    }
    SetBadge(requestBonusKind);
    UpdateShopCoinDisplay();
    GameServices::PlayRewardCollected();
}

void GameController::OnButtonMoreBonusVideoAdClicked() {
    GameServices::PlayButtonClicked();
    const int32_t kind = requestBonusKind;
    const bool started = GameServices::ShowRewardVideo([this, kind](bool success) {
        if (success) StartRoutine(AsyncHandleMoreBonusReward(kind));
    });
    if (!started) GameServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
}

Routine GameController::AsyncHandleMoreBonusReward(int32_t bonusKind) {
    co_await WaitFrameDuration();
    BoosterStock::GrantVideoReward(bonusKind);
    SetBadge(bonusKind);
    GameServices::PlayRewardCollected();
}

// ---- Revive ----

void GameController::ShowPopupRevive() {
    if (panelReviveInfo) panelReviveInfo->alpha = 0;
    GameWorld* world = GlobalData::GetCurrentGameWorld();
    GameLevel* level = GlobalData::GetCurrentGameLevel();
    if (labelReviveTitle && world && level) labelReviveTitle->SetText(world->title + "-" + level->title);
    BlockAllUIRaycast();
    GameServices::PopulateNativeAd(panelNativeAd);
    GameServices::ShowPopup(panelRevive, {}, [this] {
        if (!panelReviveInfo) return;
        CanvasGroup* group = panelReviveInfo;
        Tween::Float(group->GetNode(), 0, 1, 0.5f, [group](float a) { group->alpha = a; });
    });
}

void GameController::OnButtonReviveViewAdClicked() {
    GameServices::PlayButtonClicked();
    const bool started = GameServices::ShowRewardVideo([this](bool success) {
        if (!success) return;
        GameServices::ClosePopup(panelRevive, [this] {
            GameServices::ShowFullScreenPopup("SHUFFLE...", [this] {
                ResetRaycastTarget();
                ShufleTiles();
            });
        });
    });
    if (!started) GameServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
}

void GameController::OnButtonReviveRestartClicked() {
    GameServices::PlayButtonClicked();
    // The revive declined: the game is lost.
    if (gameOnprogress) LevelCompletion::CountLoss(*gameOnprogress);
    GameServices::ClosePopup(panelRevive, [this] { RestartLevel(); });
}
