#include "progress/GameSession.h"

#include <algorithm>

#include "board/FairDeal.h"
#include "board/TileDealer.h"
#include "content/GlobalData.h"
#include "content/LocalArchive.h"
#include "progress/TimeCredit.h"

GameSession::GameSession(GameOnProgress& record, int32_t pictureCount, bool fair, bool keepBoard)
    : record_(&record) {
    // A game in progress resumes only after a match; moves without one are dropped, and a lost
    // game could only be played on for free.
    if (!(keepBoard && record.rtTileMap) && !record.IsInPlay()) DealFresh(record, pictureCount, fair);
    Bind();
}

void GameSession::Bind() {
    play_ = std::make_unique<RTBoardInPlay>(*record_->rtTileMap);
    beforeHint_.reset();
}

void GameSession::DealFresh(GameOnProgress& record, int32_t pictureCount, bool fair) {
    record.rtTileMap = std::make_unique<RTTileMap>(RTTileMap::CreateFromTileMap(record.tileMap));
    record.timeProgress = 0;
    record.currentMatches = 0;
    record.totalMatches = record.tileMap.totalTile / 3;
    record.dealID = 0;
    record.playMillis = 0;
    DealPictures(*record.rtTileMap, pictureCount, fair);
}

void GameSession::DealPictures(RTTileMap& board, int32_t pictureCount, bool fair) {
    const int32_t sprites = std::max(pictureCount, board.totalArt);
    if (fair) {
        FairDeal::Deal(board, sprites);
    } else {
        TileDealer::Deal(board, sprites);
    }
}

bool GameSession::IsWon() const {
    const RTTileMap& board = Board();
    return board.baggedTiles.arrayTiles.empty() && board.FlatTileMap().empty();
}

GameSession::Pick GameSession::PickTile(const RTTilePtr& tile) {
    Pick pick;
    pick.move = play_->PickTile(tile);
    if (!pick.move) return pick;
    if (pick.move.placement.trayFull) {
        pick.outcome = PickOutcome::Lost;
        return pick;
    }
    if (!pick.move.placement.cleared) {
        pick.outcome = PickOutcome::Placed;
        return pick;
    }
    record_->timeProgress += TimeCredit::UNITS_PER_MATCH;
    record_->currentMatches += 1;
    // From its first match on the game can be saved and resumed: it gets its name.
    record_->NameDeal();
    pick.outcome = IsWon() ? PickOutcome::Won : PickOutcome::Matched;
    return pick;
}

RTTileMove GameSession::Undo() { return play_->UndoOneTile(); }

std::vector<RTTilePtr> GameSession::HintPlan() { return play_->HintAvailable(); }

void GameSession::BeginHint() {
    beforeHint_ = record_->ToJsonText();
    beforeHintHadMatch_ = record_->currentMatches > 0;
    record_->timeProgress += TimeCredit::UNITS_PER_MATCH;
    record_->currentMatches += 1;
    record_->NameDeal();
}

RTTileMove GameSession::PickForHint(const RTTilePtr& tile) { return play_->PickTile(tile); }

bool GameSession::FinishHint() {
    beforeHint_.reset();
    return IsWon();
}

RTTileShuffle GameSession::Shuffle(bool fair) { return RTTileShuffle(*play_, fair); }

int32_t GameSession::Stars() const {
    return LevelCompletion::StarsFor(record_->timeProgress, record_->tileMap.totalTile);
}

void GameSession::Restart(int32_t pictureCount, bool fair) {
    record_->ResetToPrepared();
    record_->Save();
    DealFresh(*record_, pictureCount, fair);
    Bind();
}

GameSession::Win GameSession::ApplyWin() {
    Win win;
    const GameWorld* world = GlobalData::GetCurrentGameWorld();
    const GameLevel* level = GlobalData::GetCurrentGameLevel();
    const bool wasFurthest = level && GlobalData::gameConfig && world &&
                             world->worldID == GlobalData::gameConfig->worldID &&
                             level->levelID == GlobalData::gameConfig->levelID;
    // The last level of the last world stays the furthest after it is won: only a level never won
    // before (no stars, no winning time) is a first win.
    win.firstWin = wasFurthest && level->totalStar <= 0 &&
                   !GlobalData::Statistics().BestTimeOf(world->worldID, level->levelID);
    beforeHint_.reset();
    win.shownBoard = std::move(record_->rtTileMap);
    win.outcome = LevelCompletion::ApplyWin(*record_, &win.writes);
    return win;
}

bool GameSession::SaveIfSound() const {
    if (beforeHint_) {
        return beforeHintHadMatch_ && LocalArchive::WriteText(record_->GetFilePath(), *beforeHint_);
    }
    if (!record_->rtTileMap || record_->IsLost() || record_->currentMatches <= 0) return false;
    return record_->Save();
}
