#pragma once

#include <string>
#include <vector>

#include "engine/app/ScriptAction.h"

namespace engine {

// Plays a script frame by frame: taps press on one frame and release on the next,
// drags move every frame for their duration, waits count frame time.
class ScriptRunner {
  public:
    explicit ScriptRunner(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}

    // Feeds this frame's input; call once per frame before the engine steps, with
    // the time the frame stands for.
    void BeforeFrame(float dt);
    // A screenshot this frame asks for (empty when none); taken after the frame is drawn.
    std::string TakeScreenshotRequest();
    bool QuitRequested() const { return quit_; }
    bool Finished() const { return index_ >= actions_.size() && phase_ == Phase::Idle; }

  private:
    enum class Phase { Idle, Waiting, TapRelease, Dragging, DragRelease };

    std::vector<ScriptAction> actions_;
    size_t index_ = 0;
    Phase phase_ = Phase::Idle;
    float elapsed_ = 0;
    ScriptAction current_;
    std::vector<std::string> screenshots_;
    bool quit_ = false;
};

}  // namespace engine
