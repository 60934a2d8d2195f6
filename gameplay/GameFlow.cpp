#include "gameplay/GameFlow.h"

#include "gameplay/GameServices.h"

using engine::Signal;

namespace GameFlow {

Signal OverlayShown(const std::string& message) {
    Signal shown;
    GameServices::ShowFullScreenPopup(message, [shown]() mutable { shown.Fire(); });
    return shown;
}

Signal OverlayHidden() {
    Signal hidden;
    GameServices::CloseFullScreenPopup([hidden]() mutable { hidden.Fire(); });
    return hidden;
}

RewardVideo RewardVideo::Play() {
    RewardVideo video;
    std::shared_ptr<State> state = video.state_;
    video.started_ = GameServices::ShowRewardVideo([state](bool earned) {
        state->earned = earned;
        state->finished.Fire();
    });
    // Nothing will answer a video that never started: whoever waits goes on at once.
    if (!video.started_) video.state_->finished.Fire();
    return video;
}

}  // namespace GameFlow
