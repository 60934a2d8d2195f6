#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/RTTileMap.h"
#include "progress/LossTrail.h"

// Where a lost game went wrong: the trail is played again move by move, and the solver walks
// back from the loss to the last position from which the board could still be emptied without
// boosters. Boosters the player used are moves like any other: the walk crosses them. The
// answer is that position, the player's pick from it, and one pick that would have kept the
// win.
//
// The solver's work is bounded in its own units, so the game and the lab answer the same on any
// machine, and the walk runs in steps the game spreads over a popup's opening. When the budget
// runs out before an answer, the answer says so instead of guessing.
class PostMortem {
  public:
    enum class Verdict {
        Working,
        // position, board, lostPick and winningPick are known.
        Found,
        // The win was still there until a shuffle (or a revive) re-dealt it away: no pick lost
        // it. position, board and winningPick are known; lostPick is not.
        ShuffledAway,
        // No position of the trail could be won: the deal (or the saved game it resumed) was
        // lost from its start.
        NeverWinnable,
        // The solver could not decide a position within the budget.
        OutOfBudget,
        // The trail does not replay: a move names a tile that is not free there.
        BadTrail,
    };

    // One position's most work; a deal needs far less near its end, where the walk begins.
    static constexpr uint64_t POSITION_WORK = 2'000'000;
    // The whole walk: about 60 to 150 ms of solving, spread over the frames of a popup's opening.
    static constexpr uint64_t TOTAL_WORK = 24'000'000;

    explicit PostMortem(const LossTrail& trail, uint64_t totalWork = TOTAL_WORK,
                        uint64_t positionWork = POSITION_WORK);

    // Decides one more position; false once the verdict is in.
    bool Step();
    // Steps to the verdict at once (the lab, the tests).
    Verdict Run();

    Verdict verdict() const { return verdict_; }
    const std::string& Problem() const { return problem_; }
    uint64_t WorkSpent() const { return spent_; }

    // Picks made before the losing one, a hint's included (and undone ones: each was a pick).
    int32_t Position() const { return picksBefore_; }
    // Index in the trail's moves of the move that lost the win.
    int32_t MoveIndex() const { return index_; }
    // The board in play just before that move.
    const RTTileMap& Board() const { return *positions_[static_cast<size_t>(index_)]; }
    // Matches made by then.
    int32_t MatchesBefore() const { return matches_[static_cast<size_t>(index_)]; }
    std::optional<std::pair<int32_t, int32_t>> LostPick() const;
    std::pair<int32_t, int32_t> WinningPick() const { return winningPick_; }

  private:
    const LossTrail* trail_;
    uint64_t totalWork_;
    uint64_t positionWork_;
    uint64_t spent_ = 0;
    Verdict verdict_ = Verdict::Working;
    std::string problem_;
    // positions_[k] is the board before move k; the last one is where the game ended.
    std::vector<std::unique_ptr<RTTileMap>> positions_;
    std::vector<int32_t> matches_;
    // The position the walk looks at next, from the end down.
    int32_t index_ = 0;
    int32_t picksBefore_ = 0;
    std::pair<int32_t, int32_t> winningPick_{-1, -1};
};
