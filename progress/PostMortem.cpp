/*
 * Replays a lost game's trail into one board snapshot per move, then solves the snapshots from the
 * last one backwards until one can still be won. The constructor does the whole replay and either
 * fills positions_ and matches_ in step or ends with BadTrail. Each Step then spends part of the
 * budget on the position at index_, and Run loops over Step until the verdict. The trail is kept
 * by pointer, so it must outlive this object and keep its moves unchanged.
 */
#include "progress/PostMortem.h"

#include <algorithm>

#include "board/BoardSolver.h"
#include "board/RTBoardInPlay.h"

PostMortem::PostMortem(const LossTrail& trail, uint64_t totalWork, uint64_t positionWork)
    : trail_(&trail), totalWork_(totalWork), positionWork_(positionWork) {
    if (!trail.start) {
        verdict_ = Verdict::BadTrail;
        problem_ = "the trail has no start";
        return;
    }
    // The trail is played again as the game played it, through the board in play.
    auto board = std::make_unique<RTTileMap>(trail.start->Clone());
    int32_t matches = 0;
    for (size_t i = 0; i < trail.arrayMoves.size(); ++i) {
        const LossMove& move = trail.arrayMoves[i];
        // Taken before the move is applied, so move k leads from positions_[k] to positions_[k +
        // 1], and n moves give n + 1 positions.
        positions_.push_back(std::make_unique<RTTileMap>(board->Clone()));
        matches_.push_back(matches);
        if (move.board) {
            board = std::make_unique<RTTileMap>(move.board->Clone());
            continue;
        }
        RTBoardInPlay play(*board);
        if (move.undo) {
            if (!play.UndoOneTile()) {
                verdict_ = Verdict::BadTrail;
                problem_ = "move " + std::to_string(i) + ": an undo with an empty tray";
                return;
            }
            continue;
        }
        const RTLayer* layer = board->SearchLayerForIndex(move.layerIndex);
        RTTilePtr tile = layer ? layer->TileAtCell(move.cellIndex) : nullptr;
        // An unknown layer, an empty cell and a refused pick all end as an empty RTTileMove, so
        // one check covers the three.
        const RTTileMove made = tile ? play.PickTile(tile) : RTTileMove{};
        if (!made) {
            verdict_ = Verdict::BadTrail;
            problem_ = "move " + std::to_string(i) + ": tile " + std::to_string(move.cellIndex) +
                       " of layer " + std::to_string(move.layerIndex) + " cannot be picked there";
            return;
        }
        if (made.placement.cleared) ++matches;
    }
    positions_.push_back(std::move(board));
    matches_.push_back(matches);
    index_ = static_cast<int32_t>(positions_.size()) - 1;
}

bool PostMortem::Step() {
    if (verdict_ != Verdict::Working) return false;
    // Tested before the budget, so a walk whose last unit of work proved the start lost still gets
    // NeverWinnable.
    if (index_ < 0) {
        verdict_ = Verdict::NeverWinnable;
        return false;
    }
    if (spent_ >= totalWork_) {
        verdict_ = Verdict::OutOfBudget;
        return false;
    }
    // With 24,000,000 in total and 23,500,000 spent, the next position gets the remaining 500,000
    // instead of 2,000,000.
    const uint64_t work = std::min(positionWork_, totalWork_ - spent_);
    const BoardSolver::Result result =
        BoardSolver::Solve(*positions_[static_cast<size_t>(index_)], BoardSolver::DEFAULT_STATE_LIMIT, work);
    spent_ += result.work;
    switch (result.outcome) {
        case BoardSolver::Outcome::Lost:
            --index_;
            return true;
        case BoardSolver::Outcome::GaveUp:
            // An undecided position cannot be skipped as lost: an earlier win would then put the
            // blame on the wrong move.
            verdict_ = Verdict::OutOfBudget;
            return false;
        case BoardSolver::Outcome::Won:
            break;
    }
    // The last position still won: the move from it lost the win. The end itself is never won
    // (the game was lost there), so a move follows.
    if (static_cast<size_t>(index_) >= trail_->arrayMoves.size() || result.picks.empty()) {
        verdict_ = Verdict::BadTrail;
        problem_ = "the game did not end in a loss";
        return false;
    }
    winningPick_ = result.picks.front();
    // Counts the picks among moves 0 to index_ - 1; undos and re-deals are left out.
    picksBefore_ =
        static_cast<int32_t>(std::count_if(trail_->arrayMoves.begin(), trail_->arrayMoves.begin() + index_,
                                           [](const LossMove& m) { return m.IsPick(); }));
    verdict_ =
        trail_->arrayMoves[static_cast<size_t>(index_)].IsPick() ? Verdict::Found : Verdict::ShuffledAway;
    return false;
}

PostMortem::Verdict PostMortem::Run() {
    while (Step()) {
    }
    return verdict_;
}

std::optional<std::pair<int32_t, int32_t>> PostMortem::LostPick() const {
    // For other verdicts index_ may name no pick at all; after NeverWinnable it is -1.
    if (verdict_ != Verdict::Found) return std::nullopt;
    const LossMove& move = trail_->arrayMoves[static_cast<size_t>(index_)];
    return std::make_pair(move.layerIndex, move.cellIndex);
}
