#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/ScriptAction.h"

namespace engine {

// Plays a script frame by frame, counting whole frames: a wait of S seconds lets
// round(S x frame rate) frames pass after the previous action's last frame, taps press on
// one frame and release on the next, drags move every frame for their duration. A failed
// line (an expect that does not hold, a press with nothing to press, a screenshot that
// could not be written) stops the script with "FILE:LINE: reason".
class ScriptRunner {
  public:
    // A line that runs again (ScriptOutcome::again) fails when its remaining work has not gone
    // down for this many runs in a row, or, when it tells none, after this many runs at all.
    static constexpr int MAX_STALLED_RUNS = 20;
    static constexpr int64_t MAX_AGAIN_RUNS = 100000;

    explicit ScriptRunner(std::vector<ScriptAction> actions, std::string fileName = "script")
        : actions_(std::move(actions)), fileName_(std::move(fileName)) {}

    // Feeds this frame's input; call once per frame before the engine steps.
    void BeforeFrame(float dt);
    // A screenshot this frame asks for (empty when none); taken after the frame is drawn.
    std::string TakeScreenshotRequest();
    // The last screenshot taken could not be written: the script stops with the reason.
    void ScreenshotFailed(const std::string& reason);
    // The run ends before the script did (the window closed): the script fails with the reason.
    void Abandon(const std::string& reason);

    bool QuitRequested() const { return quit_; }
    bool Finished() const { return index_ >= actions_.size() && phase_ == Phase::Idle; }
    bool Failed() const { return !failure_.empty(); }
    // "FILE:LINE: reason" of the line that failed.
    const std::string& Failure() const { return failure_; }
    const std::string& FileName() const { return fileName_; }

  private:
    enum class Phase { Idle, Waiting, TapRelease, Dragging, DragRelease };

    void Fail(int line, const std::string& reason);
    int64_t Frames(float seconds) const;

    std::vector<ScriptAction> actions_;
    std::string fileName_;
    size_t index_ = 0;
    Phase phase_ = Phase::Idle;
    ScriptAction current_;
    // Frames fed so far, and the frame on which the previous action was done.
    int64_t frame_ = 0;
    int64_t lastDone_ = 0;
    int64_t until_ = 0;
    int64_t dragFrames_ = 0;
    // Frames to wait after the tap of a verb that runs its line again (ScriptOutcome::Again).
    int64_t againFrames_ = 0;
    // The line running again, its runs so far, the least work it reported and the runs since.
    size_t loopIndex_ = static_cast<size_t>(-1);
    int64_t loopRuns_ = 0;
    std::optional<int64_t> loopLeast_;
    int loopStalls_ = 0;
    Vector2 tapAt_;
    struct Shot {
        std::string path;
        int line = 0;
    };
    std::vector<Shot> screenshots_;
    int lastShotLine_ = 0;
    std::string failure_;
    bool quit_ = false;
};

}  // namespace engine
