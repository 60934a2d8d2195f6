#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "board/RTTileData.h"
#include "progress/PostMortem.h"

class RTBoardInPlay;
struct LossTrail;
struct RTTileMap;

// "Where did it go wrong?" as the game scene asks it after a loss: the post-mortem's walk spread
// over the frames of a popup's opening, then what the player is shown. The walk's work is paced
// by the time gone by, so it is over within WALK_SECONDS whatever the frame rate, and its
// verdict is the same however the frames fall (the solver's budget is counted in its own units).
// With a position found the review holds a copy of that board for the screen to show, apart
// from the lost game, which stays as it was until the player chooses.
class LossReview {
  public:
    // Under a popup's 0.3 s opening, with a frame to spare.
    static constexpr double WALK_SECONDS = 0.25;

    // The trail must outlive the review (it is the session's). The budget is the post-mortem's
    // unless a test starves it.
    explicit LossReview(const LossTrail& trail, uint64_t totalWork = PostMortem::TOTAL_WORK,
                        uint64_t positionWork = PostMortem::POSITION_WORK);
    ~LossReview();

    // Walks on with this frame's share of the work; true once the verdict is in.
    bool Walk(double seconds);
    bool Done() const { return postMortem_.verdict() != PostMortem::Verdict::Working; }
    const PostMortem& Answer() const { return postMortem_; }

    // A position to play on from: a pick lost the win there, or a shuffle dealt it away.
    bool HasPosition() const;
    // That position as a board in play of the review's own, for the screen; null without one.
    RTBoardInPlay* Position();
    // On the review's board: the pick the player made there (null when a shuffle lost the win)
    // and one that would have kept the win.
    RTTilePtr LostTile() const;
    RTTilePtr WinningTile() const;

    // What the screen says: a title and a line or two, in the game's voice.
    std::string Title() const;
    std::string Message() const;

  private:
    RTTilePtr TileOf(int32_t layerIndex, int32_t cellIndex) const;
    void TakePosition();

    bool fromDeal_;
    uint64_t totalWork_;
    PostMortem postMortem_;
    double walked_ = 0;
    std::unique_ptr<RTTileMap> board_;
    std::unique_ptr<RTBoardInPlay> play_;
};
