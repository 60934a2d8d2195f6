#pragma once

#include <memory>
#include <string>

#include "engine/Signal.h"

// The run's full-screen overlay and rewarded videos as things a routine waits for, so a flow
// reads in the order it happens:
//
//   co_await GameFlow::OverlayShown("SHUFFLE...");
//   ... work behind the card ...
//   co_await GameFlow::OverlayHidden();
namespace GameFlow {

// Puts the overlay card up with the message; fires once it covers the screen.
engine::Signal OverlayShown(const std::string& message);
// Takes the overlay down; fires once it is gone.
engine::Signal OverlayHidden();

// One rewarded video. Started() is false at once when none is ready; otherwise Finished()
// fires when the player is back, and Earned() says whether the video was watched to its end.
class RewardVideo {
  public:
    static RewardVideo Play();

    bool Started() const { return started_; }
    engine::Signal Finished() const { return state_->finished; }
    bool Earned() const { return state_->earned; }

  private:
    struct State {
        engine::Signal finished;
        bool earned = false;
    };
    RewardVideo() : state_(std::make_shared<State>()) {}

    bool started_ = false;
    std::shared_ptr<State> state_;
};

}  // namespace GameFlow
