/*
 * Paces the post-mortem over the frames and turns its verdict into a board, two tiles and the
 * screen's texts. The constructor may already find the verdict in; otherwise the caller feeds
 * frame times to Walk until it returns true. Whichever of the two sees the verdict takes the
 * position at once, and the tile lookups search that one copy, so they give null before it. The
 * texts come straight from the verdict and need no board.
 */
#include "gameplay/LossReview.h"

#include <algorithm>
#include <cmath>

#include "board/RTBoardInPlay.h"
#include "board/RTTileMap.h"
#include "progress/LossTrail.h"

// A post-mortem may have its verdict as soon as it is built, and Walk returns early once done, so
// the position has to be taken here in that case.
LossReview::LossReview(const LossTrail& trail, uint64_t totalWork, uint64_t positionWork)
    : fromDeal_(trail.fromDeal), totalWork_(totalWork), postMortem_(trail, totalWork, positionWork) {
    if (Done()) TakePosition();
}

// Defined here because the header only declares the two board classes, and the unique pointers
// need them whole to delete them. The board in play is declared last, so it goes before the map it
// refers to.
LossReview::~LossReview() = default;

bool LossReview::Walk(double seconds) {
    if (Done()) return true;
    // The work allowed so far grows with the time gone by and reaches the whole budget at
    // WALK_SECONDS; each frame decides positions until it has caught up with it.
    walked_ += std::max(seconds, 0.0);
    const double share = std::min(walked_ / WALK_SECONDS, 1.0);
    // With a budget of 1000 and 0.125 s walked, the share is 0.5 and 500 units are allowed. This
    // is a running total: a position that overran leaves less to do next frame. Rounding up lets
    // even a tiny first share start a step.
    const auto allowed = static_cast<uint64_t>(std::ceil(share * static_cast<double>(totalWork_)));
    while (postMortem_.WorkSpent() < allowed && postMortem_.Step()) {
    }
    // The last frame of the walk finishes it, whatever the positions cost.
    if (share >= 1.0) postMortem_.Run();
    if (Done()) TakePosition();
    return Done();
}

bool LossReview::HasPosition() const {
    const PostMortem::Verdict v = postMortem_.verdict();
    return v == PostMortem::Verdict::Found || v == PostMortem::Verdict::ShuffledAway;
}

void LossReview::TakePosition() {
    // An existing copy is kept, so pointers handed out by Position and the tile lookups are not
    // left dangling by a second call.
    if (!HasPosition() || board_) return;
    // The map comes first, since the board in play is built on a reference to it.
    board_ = std::make_unique<RTTileMap>(postMortem_.Board().Clone());
    play_ = std::make_unique<RTBoardInPlay>(*board_);
}

RTBoardInPlay* LossReview::Position() { return play_.get(); }

RTTilePtr LossReview::TileOf(int32_t layerIndex, int32_t cellIndex) const {
    // Picks are layer and cell indexes, so they are looked up afresh on the review's copy and give
    // its tiles, not those of the lost game.
    const RTLayer* layer = board_ ? board_->SearchLayerForIndex(layerIndex) : nullptr;
    return layer ? layer->TileAtCell(cellIndex) : nullptr;
}

RTTilePtr LossReview::LostTile() const {
    const auto pick = postMortem_.LostPick();
    return pick ? TileOf(pick->first, pick->second) : nullptr;
}

RTTilePtr LossReview::WinningTile() const {
    // The winning pick is a plain pair that cannot say "none", unlike the lost pick, so the
    // verdict is checked before it is read.
    if (!HasPosition()) return nullptr;
    const auto pick = postMortem_.WinningPick();
    return TileOf(pick.first, pick.second);
}

std::string LossReview::Title() const {
    switch (postMortem_.verdict()) {
        case PostMortem::Verdict::Found:
        case PostMortem::Verdict::ShuffledAway:
            return "WHERE IT SLIPPED";
        case PostMortem::Verdict::NeverWinnable:
            return "NOT YOUR FAULT";
        case PostMortem::Verdict::OutOfBudget:
        case PostMortem::Verdict::BadTrail:
        case PostMortem::Verdict::Working:
            break;
    }
    return "LOOKING BACK";
}

std::string LossReview::Message() const {
    const int32_t picks = postMortem_.Position();
    // 0 gives "Right at the start", 1 "After your first pick" and 7 "After 7 picks".
    const std::string after = picks == 0   ? "Right at the start"
                              : picks == 1 ? "After your first pick"
                                           : "After " + std::to_string(picks) + " picks";
    switch (postMortem_.verdict()) {
        case PostMortem::Verdict::Found:
            return after +
                   ", the tile with the cross lost the win. The one the hand points at would have kept it.";
        case PostMortem::Verdict::ShuffledAway:
            return "No pick of yours lost it: a shuffle dealt the win away here. The hand points at a pick "
                   "that would have kept it.";
        case PostMortem::Verdict::NeverWinnable:
            return fromDeal_ ? "This deal could not be won from its very first pick. Try a fresh one!"
                             : "This game could not be won any more from where you came back to it.";
        case PostMortem::Verdict::OutOfBudget:
            return "This board is too tangled to look back through in a moment, so we cannot say which "
                   "pick lost it.";
        case PostMortem::Verdict::BadTrail:
        case PostMortem::Verdict::Working:
            break;
    }
    return "The moves of this game cannot be played back, so there is nothing to show.";
}
