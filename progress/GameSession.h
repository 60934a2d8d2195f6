#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/RTBoardInPlay.h"
#include "board/RTTileMove.h"
#include "board/RTTileShuffle.h"
#include "progress/GameOnProgress.h"
#include "progress/LevelCompletion.h"
#include "progress/LossTrail.h"

class PostMortem;

// The level in play and its rules, apart from the screen: picks (decided from the move the board
// returns), undo, the hint with its overfill guard, the shuffle, the time credit, stars, restart,
// the win with its ordered writes, and what a save may store. It works on the game in progress it
// is given (the scene owns that record) through one board in play, the only keeper of the free
// tiles' order; whoever shows the board mirrors the moves it hands out.
//
// A session lives as long as the record's board: a new board (a fresh deal, a restart) needs a
// new session.
class GameSession {
  public:
    enum class PickOutcome {
        Refused,  // nothing moved (not free, not on the board, the tray full)
        Placed,   // into the tray, no three
        Matched,  // three cleared, the level goes on
        Won,      // three cleared and nothing left: the level is won
        Lost,     // the tray is full without a three: the level is lost
    };
    struct Pick {
        RTTileMove move;
        PickOutcome outcome = PickOutcome::Refused;
    };

    // The record's board when it is in play; otherwise a fresh deal first (no board yet, no match
    // made, or a lost game an older build kept), with the counters of a level not yet started.
    // pictureCount is the number of pictures of the active tile set (the level's own when fewer).
    // keepBoard plays the record's board as it stands (a developer's stored board). A win is
    // written into the player's progress (the run's, which outlives the session).
    GameSession(PlayerProgress& playerProgress, GameOnProgress& record, int32_t pictureCount, bool fair,
                bool keepBoard = false);

    GameOnProgress& Record() const { return *record_; }
    RTBoardInPlay& Play() { return *play_; }
    RTTileMap& Board() const { return *record_->rtTileMap; }

    bool IsWon() const;
    bool IsLost() const { return record_->IsLost(); }

    // A tap's pick. A match earns its credit and names the deal, so the game can be saved and
    // counted once from then on.
    Pick PickTile(const RTTilePtr& tile);
    // The last tile into the tray goes back; an empty move when the tray is empty.
    RTTileMove Undo();

    // The hint's tiles in pick order, never a plan that would fill the tray on its way; empty
    // when there is none.
    std::vector<RTTilePtr> HintPlan();
    // The hint's match counts at once; until FinishHint the position before the hint is what a
    // save writes.
    void BeginHint();
    // One of the hint's picks: the move only, its match was counted by BeginHint.
    RTTileMove PickForHint(const RTTilePtr& tile);
    // The hint's tiles have landed; true when that won the level.
    bool FinishHint();

    // The shuffle booster (and the revive) on this board, to be stepped by the caller; a fair one
    // keeps the board winnable where the solver can show it.
    RTTileShuffle Shuffle(bool fair);

    // Stars the credit earns now.
    int32_t Stars() const;

    // Back to the level's start: counters cleared, the record written without a board (so a crash
    // a moment later never undoes the restart), then a fresh deal. The session then plays the new
    // board.
    void Restart(int32_t pictureCount, bool fair);

    // The win: the record forgets its board (handed back for the views to keep showing), the
    // outcome is worked out and the files to write come in `writes`, in their order. Bonus chests
    // come with a level's first win only.
    struct Win {
        LevelCompletion::Outcome outcome;
        bool firstWin = false;
        LevelCompletion::Writes writes;
        std::unique_ptr<RTTileMap> shownBoard;
    };
    Win ApplyWin();

    // What a save may store: a position the player could have reached and played on from. Never a
    // lost game, never a hint half done (the position before it then), and only once a match was
    // made (before that the level is dealt afresh anyway). False when nothing was written.
    bool SaveIfSound() const;

    // Every move of this board so far, from its deal (or from where a save resumed it); kept in
    // the data folder at each loss as "last_loss".
    const LossTrail& Trail() const { return trail_; }
    // Undos, hints and shuffles (a revive's included) used on this board, a retry from the
    // post-mortem's position too.
    int32_t BoostersUsed() const { return boostersUsed_; }

    // Plays on from the position the post-mortem found (the game lost): the board as it was
    // there, the matches made by then and the credit they earned taken back, and the trail cut
    // back to that moment. False, changing nothing, when the post-mortem has no such position.
    bool RetryFrom(const PostMortem& postMortem);

    // A fresh board for the record from its level map, dealt (fair when asked), counters cleared.
    static void DealFresh(GameOnProgress& record, int32_t pictureCount, bool fair);
    // Deals pictures to a fresh board: pictureCount of the tile set, at least the level's own
    // number (without the theme's pictures, in tests and tools, the level's own deal).
    static void DealPictures(RTTileMap& board, int32_t pictureCount, bool fair);

  private:
    void Bind();
    void StartTrail(bool fromDeal);
    // A move goes into the trail; a shuffle done since the last one goes in first, as the board
    // it left.
    void NoteShuffle();
    void Note(LossMove move);

    PlayerProgress* progress_;
    GameOnProgress* record_;
    std::unique_ptr<RTBoardInPlay> play_;
    // The record as it was before a hint's picks, and whether it had a match to resume from.
    std::optional<std::string> beforeHint_;
    bool beforeHintHadMatch_ = false;
    LossTrail trail_;
    // Past LossTrail::MAX_MOVES the trail is dropped rather than grown.
    bool trailKept_ = true;
    bool shuffled_ = false;
    int32_t boostersUsed_ = 0;
};
