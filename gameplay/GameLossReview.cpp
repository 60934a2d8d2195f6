// "Where did it go wrong?" after a full tray: the post-mortem walked while its note opens, the
// position it found shown on the board with the picks marked, and the player's way on from
// there: a try from that position, a restart, or (with no position to show) back to the offer.
#include <memory>

#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "gameplay/GameController.h"
#include "gameplay/GameServices.h"
#include "gameplay/LossReview.h"
#include "gameplay/LossReviewPopup.h"
#include "progress/GameSession.h"
#include "progress/LevelCompletion.h"

using namespace engine;

Routine GameController::AsyncLossReview() {
    if (!session_ || !lossReview || !tileMapDataSource) {
        ShowPopupRevive();
        co_return;
    }
    review_ = std::make_unique<LossReview>(session_->Trail());
    lossReview->Open(layout, Canvas::CanvasSize());
    // The solver's work is paced by the time gone by, so the answer is in before the note has
    // finished opening, at any frame rate.
    while (!review_->Walk(Time::deltaTime())) co_await WaitFrameDuration();

    const bool shown = review_->HasPosition() && review_->Position();
    if (shown) {
        // The lost game gives the board up to the position; only a try from there or a restart
        // follows, so it is never needed again.
        tileMapDataSource->Clean();
        tileMapDataSource->LoadTileMap(*review_->Position());
        ValidateTileMapPosition();
        tileMapDataSource->ShowLossMarks(review_->LostTile(), review_->WinningTile());
    }
    lossReview->ShowVerdict(review_->Title(), review_->Message(), shown);
    co_await lossReview->Closed();

    switch (lossReview->NextStep()) {
        case LossReviewPopup::Next::Retry: {
            tileMapDataSource->Clean();
            const bool retried = session_->RetryFrom(review_->Answer());
            review_.reset();
            tileMapDataSource->LoadTileMap(session_->Play());
            ValidateTileMapPosition();
            if (!retried) {
                // Never with a position shown; the game is lost as it was.
                RestartLevel();
                co_return;
            }
            SetupBaggedButtons();
            UpdateTimeProgressBar();
            ResetRaycastTarget();
            ResumeTheGame();
            co_return;
        }
        case LossReviewPopup::Next::Restart:
            // The revive declined after all: the game is lost.
            if (gameOnprogress) LevelCompletion::CountLoss(playerProgress, *gameOnprogress);
            GameServices::ShowFullScreenPopup("RELOAD GAME...", [this] {
                EndLossReview();
                ResetRaycastTarget();
                StartRoutine(AsyncRestartGame());
            });
            co_return;
        case LossReviewPopup::Next::Back:
            EndLossReview();
            ShowPopupRevive();
            co_return;
    }
}

void GameController::EndLossReview() {
    // The board may still show the review's position: the views let it go before it is freed.
    if (review_ && review_->Position() && tileMapDataSource &&
        tileMapDataSource->Map() == &review_->Position()->Board())
        tileMapDataSource->Clean();
    review_.reset();
}
