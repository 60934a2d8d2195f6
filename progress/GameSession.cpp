/*
 * Runs one level from deal to win or loss on a record that the caller owns. The constructor keeps
 * the stored board or deals a new one, Bind builds the board in play on it, and StartTrail clones
 * it as the start of the trail. Picks and undos go through the board in play and are then logged
 * as moves, and a match also raises the record's counters. A shuffle is logged late: Shuffle only
 * sets a flag, and the next move stores the resulting board first. Whenever the record gets
 * another board, Bind has to run again.
 */
#include "progress/GameSession.h"

#include <algorithm>

#include "board/FairDeal.h"
#include "board/TileDealer.h"
#include "content/LocalArchive.h"
#include "content/PlayerProgress.h"
#include "progress/DailyDeal.h"
#include "progress/DailyPlay.h"
#include "progress/PostMortem.h"
#include "progress/TimeCredit.h"

GameSession::GameSession(PlayerProgress& playerProgress, GameOnProgress& record, int32_t pictureCount,
                         bool fair, bool keepBoard)
    : progress_(&playerProgress), record_(&record) {
    // A game in progress resumes only after a match; moves without one are dropped, and a lost
    // game could only be played on for free.
    const bool dealt = !(keepBoard && record.rtTileMap) && !record.IsInPlay();
    // Has to come before Bind and StartTrail, which both dereference the record's board.
    if (dealt) DealFresh(record, pictureCount, fair);
    Bind();
    StartTrail(dealt);
}

void GameSession::StartTrail(bool fromDeal) {
    trail_ = LossTrail{};
    trail_.worldID = record_->worldID;
    trail_.levelID = record_->levelID;
    trail_.fromDeal = fromDeal;
    // Cloned after the deal, so the start holds the dealt pictures and later picks do not alter
    // it.
    trail_.start = std::make_unique<RTTileMap>(Board().Clone());
    trailKept_ = true;
    shuffled_ = false;
}

// The shuffle is stepped by the caller, so its final board is known only when the next move
// begins. Two shuffles in a row still give two entries, because Shuffle calls this first.
void GameSession::NoteShuffle() {
    if (!shuffled_) return;
    shuffled_ = false;
    LossMove move;
    move.board = std::make_unique<RTTileMap>(Board().Clone());
    Note(std::move(move));
}

// Once MAX_MOVES entries are stored, one more clears them all, and nothing is logged or saved at a
// loss until StartTrail sets trailKept_ again.
void GameSession::Note(LossMove move) {
    if (!trailKept_) return;
    if (trail_.arrayMoves.size() >= LossTrail::MAX_MOVES) {
        trailKept_ = false;
        trail_.arrayMoves.clear();
        return;
    }
    trail_.arrayMoves.push_back(std::move(move));
}

// The hint text belongs to the board being replaced; if it were kept, SaveIfSound would go on
// writing that old position.
void GameSession::Bind() {
    play_ = std::make_unique<RTBoardInPlay>(*record_->rtTileMap);
    beforeHint_.reset();
}

void GameSession::DealFresh(GameOnProgress& record, int32_t pictureCount, bool fair) {
    record.rtTileMap = std::make_unique<RTTileMap>(RTTileMap::CreateFromTileMap(record.tileMap));
    record.timeProgress = 0;
    record.currentMatches = 0;
    // Three tiles make a match: a map of 36 tiles has 12 matches.
    record.totalMatches = record.tileMap.totalTile / 3;
    record.dealID = 0;
    record.playMillis = 0;
    // A daily deal is everyone's same board: its own seed, fair, with the level's own pictures.
    if (record.dailySeed != 0) {
        DailyDeal::Deal(*record.rtTileMap, record.dailySeed);
        return;
    }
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

// The tray counts too: a last tile picked without completing a three leaves the board bare but the
// level unwon.
bool GameSession::IsWon() const {
    const RTTileMap& board = Board();
    return board.baggedTiles.arrayTiles.empty() && board.FlatTileMap().empty();
}

GameSession::Pick GameSession::PickTile(const RTTilePtr& tile) {
    Pick pick;
    // Logged before the pick, since the entry must show the board as the shuffle left it, without
    // this move.
    NoteShuffle();
    pick.move = play_->PickTile(tile);
    if (!pick.move) return pick;
    LossMove made;
    made.layerIndex = pick.move.tile->layerIndex;
    made.cellIndex = pick.move.tile->cellIndex;
    // Logged before the outcome is decided, so a trail saved at a loss ends with the losing pick.
    // A refused pick has returned by now and leaves no entry.
    Note(std::move(made));
    if (pick.move.placement.trayFull) {
        pick.outcome = PickOutcome::Lost;
        // Every loss keeps its game, for the post-mortem to read back.
        if (trailKept_) trail_.Save();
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

// An undo that moves nothing costs no booster and adds no entry. The entry carries only the flag,
// and the record's credit and matches stay as they are.
RTTileMove GameSession::Undo() {
    NoteShuffle();
    RTTileMove move = play_->UndoOneTile();
    if (!move) return move;
    ++boostersUsed_;
    LossMove undo;
    undo.undo = true;
    Note(std::move(undo));
    return move;
}

std::vector<RTTilePtr> GameSession::HintPlan() { return play_->HintAvailable(); }

void GameSession::BeginHint() {
    ++boostersUsed_;
    // Taken before the counters change; otherwise a save in mid-hint would hold a match whose
    // tiles are still on the board.
    beforeHint_ = record_->ToJsonText();
    beforeHintHadMatch_ = record_->currentMatches > 0;
    record_->timeProgress += TimeCredit::UNITS_PER_MATCH;
    record_->currentMatches += 1;
    record_->NameDeal();
}

// Logged like a tap, one entry for each tile, so the trail does not tell hint picks from the
// player's own.
RTTileMove GameSession::PickForHint(const RTTilePtr& tile) {
    NoteShuffle();
    RTTileMove move = play_->PickTile(tile);
    if (move) {
        LossMove made;
        made.layerIndex = move.tile->layerIndex;
        made.cellIndex = move.tile->cellIndex;
        Note(std::move(made));
    }
    return move;
}

bool GameSession::FinishHint() {
    beforeHint_.reset();
    return IsWon();
}

RTTileShuffle GameSession::Shuffle(bool fair) {
    NoteShuffle();
    ++boostersUsed_;
    // Set after NoteShuffle; the other way round, the board before this shuffle would be logged as
    // its result.
    shuffled_ = true;
    return RTTileShuffle(*play_, fair);
}

bool GameSession::RetryFrom(const PostMortem& postMortem) {
    const PostMortem::Verdict verdict = postMortem.verdict();
    if (verdict != PostMortem::Verdict::Found && verdict != PostMortem::Verdict::ShuffledAway) return false;
    const size_t moveIndex = static_cast<size_t>(postMortem.MoveIndex());
    // A negative index becomes a huge size_t and is refused here as well. An index equal to the
    // size is accepted and cuts nothing from the trail.
    if (moveIndex > trail_.arrayMoves.size()) return false;
    beforeHint_.reset();
    shuffled_ = false;
    record_->rtTileMap = std::make_unique<RTTileMap>(postMortem.Board().Clone());
    // With 10 matches made and 7 before the position, 3 are undone and three matches' credit is
    // taken back, never below zero.
    const int32_t undone = std::max(record_->currentMatches - postMortem.MatchesBefore(), 0);
    record_->currentMatches = postMortem.MatchesBefore();
    record_->timeProgress = std::max(record_->timeProgress - undone * TimeCredit::UNITS_PER_MATCH, 0);
    trail_.arrayMoves.erase(trail_.arrayMoves.begin() + static_cast<std::ptrdiff_t>(moveIndex),
                            trail_.arrayMoves.end());
    ++boostersUsed_;
    Bind();
    return true;
}

int32_t GameSession::Stars() const {
    return LevelCompletion::StarsFor(record_->timeProgress, record_->tileMap.totalTile);
}

void GameSession::Restart(int32_t pictureCount, bool fair) {
    record_->ResetToPrepared();
    record_->Save();
    DealFresh(*record_, pictureCount, fair);
    Bind();
    StartTrail(true);
    // StartTrail leaves this count alone, so a restart clears it here.
    boostersUsed_ = 0;
}

GameSession::Win GameSession::ApplyWin() {
    Win win;
    PlayerProgress& playerProgress = *progress_;
    const GameWorld* world = playerProgress.GetCurrentGameWorld();
    const GameLevel* level = playerProgress.GetCurrentGameLevel();
    // Worked out before LevelCompletion::ApplyWin, which can raise totalStar and move the furthest
    // level on; after it, a first win could pass for a repeat.
    const bool wasFurthest = level && playerProgress.HasConfig() && world &&
                             world->worldID == playerProgress.Config().worldID &&
                             level->levelID == playerProgress.Config().levelID;
    // The last level of the last world stays the furthest after it is won: only a level never won
    // before (no stars, no winning time) is a first win.
    win.firstWin = wasFurthest && level->totalStar <= 0 &&
                   !playerProgress.Statistics().BestTimeOf(world->worldID, level->levelID);
    beforeHint_.reset();
    // Leaves the record without a board, so Board() and IsWon() must not be called until a new one
    // is dealt.
    win.shownBoard = std::move(record_->rtTileMap);
    if (record_->dailyDate != 0) {
        // The daily stars and unlocks no level: its result is the day's.
        win.firstWin = false;
        win.outcome = DailyPlay::ApplyWin(playerProgress, *record_, boostersUsed_, &win.writes);
        return win;
    }
    win.outcome = LevelCompletion::ApplyWin(playerProgress, *record_, &win.writes);
    return win;
}

bool GameSession::SaveIfSound() const {
    // During a hint the stored text goes to the file in place of the live record, and nothing is
    // written if that text had no match.
    if (beforeHint_) {
        return beforeHintHadMatch_ && LocalArchive::WriteText(record_->GetFilePath(), *beforeHint_);
    }
    if (!record_->rtTileMap || record_->IsLost() || record_->currentMatches <= 0) return false;
    return record_->Save();
}
