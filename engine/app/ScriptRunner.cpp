/*
 * Plays a list of script actions as pointer, key and verb input, one frame per BeforeFrame call.
 * Each call first advances whatever wait, tap or drag is under way through phase_, then takes
 * further actions from index_ until one needs time, asks for a screenshot or stops the script.
 * Timing is counted in frames from lastDone_, the frame on which the previous action ended, so
 * lines follow one another at the same frames however long a frame really takes. Failures from a
 * line, a screenshot or an early end all meet in Fail, which also requests the quit.
 */
#include "engine/app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Time.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
constexpr int POINTER = -1;
}

// Rounds to the nearest whole frame, taking 60 frames a second when no target rate is set: at 60,
// 0.5 s gives 30 frames and 0.008 s gives 0.
int64_t ScriptRunner::Frames(float seconds) const {
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    return std::llround(static_cast<double>(seconds) * fps);
}

void ScriptRunner::Fail(int line, const std::string& reason) {
    // The first failure wins, so a later one cannot hide the line that really stopped the script.
    if (!failure_.empty()) return;
    failure_ = fileName_ + ":" + std::to_string(line) + ": " + reason;
    quit_ = true;
}

// Blames the line of the shot handed out last, since current_ may belong to another line by now. A
// quit already requested does not keep the failure from being recorded.
void ScriptRunner::ScreenshotFailed(const std::string& reason) { Fail(lastShotLine_, reason); }

void ScriptRunner::Abandon(const std::string& reason) {
    if (Finished() || quit_) return;
    // In Idle the next line is the one that never ran. Finished() was false, so in that phase
    // index_ is still inside actions_.
    const int line = phase_ != Phase::Idle ? current_.line : actions_[index_].line;
    Fail(line, reason);
}

void ScriptRunner::BeforeFrame(float) {
    if (quit_) return;
    ++frame_;
    switch (phase_) {
        case Phase::Waiting:
            if (frame_ < until_) return;
            // No return here: the next action runs on this very frame. After an action done on
            // frame 10, a wait of 30 frames lets the next line run on frame 40.
            lastDone_ = until_;
            phase_ = Phase::Idle;
            break;
        case Phase::TapRelease:
            EventSystem::PointerUp(POINTER, tapAt_);
            lastDone_ = frame_;
            phase_ = Phase::Idle;
            // Set only by a verb that asked to run again. index_ already points back at its line,
            // so the end of this wait reads the same line anew.
            if (againFrames_ > 0) {
                until_ = frame_ + againFrames_;
                againFrames_ = 0;
                phase_ = Phase::Waiting;
            }
            return;
        case Phase::Dragging: {
            // During a drag lastDone_ holds the frame of the press. With 6 drag frames and a press
            // on frame 10, the moves fall on frames 11 to 16 and the release on 17.
            const int64_t step = frame_ - lastDone_;
            const float t = static_cast<float>(step) / static_cast<float>(dragFrames_);
            EventSystem::PointerMove(POINTER, Canvas::ReferenceToScreen(Vector2::Lerp(
                                                  current_.from, current_.to, std::min(1.0f, t))));
            // The release waits for the next frame, so the move to the end point gets a frame of
            // its own first.
            if (step >= dragFrames_) phase_ = Phase::DragRelease;
            return;
        }
        case Phase::DragRelease:
            EventSystem::PointerUp(POINTER, Canvas::ReferenceToScreen(current_.to));
            lastDone_ = frame_;
            phase_ = Phase::Idle;
            return;
        case Phase::Idle:
            break;
    }
    // Instant actions run back to back; the first one that takes time ends the frame's share.
    while (index_ < actions_.size() && !quit_) {
        current_ = actions_[index_++];
        switch (current_.kind) {
            case ScriptAction::Kind::Wait: {
                const int64_t frames = Frames(current_.seconds);
                if (frames <= 0) continue;
                // Counted from lastDone_, not from this frame: a tap released on frame 11 ends
                // that frame's share, so a 1-frame wait is read on frame 12 and is already over.
                until_ = lastDone_ + frames;
                // The frames since the previous action count: a short wait after a tap may be over already.
                if (frame_ >= until_) {
                    lastDone_ = until_;
                    continue;
                }
                phase_ = Phase::Waiting;
                return;
            }
            case ScriptAction::Kind::Tap:
                // The screen point is kept so that the release lands exactly where the press did.
                tapAt_ = Canvas::ReferenceToScreen(current_.from);
                EventSystem::PointerDown(POINTER, tapAt_);
                phase_ = Phase::TapRelease;
                return;
            case ScriptAction::Kind::Drag:
                EventSystem::PointerDown(POINTER, Canvas::ReferenceToScreen(current_.from));
                lastDone_ = frame_;
                // At least one frame, because the progress of the drag is divided by this number.
                dragFrames_ = std::max<int64_t>(1, Frames(current_.seconds));
                phase_ = Phase::Dragging;
                return;
            case ScriptAction::Kind::Key:
                EventSystem::Key(current_.text);
                lastDone_ = frame_;
                continue;
            case ScriptAction::Kind::Screenshot:
                screenshots_.push_back({current_.text, current_.line});
                lastDone_ = frame_;
                // Ends the frame's share, so later lines can neither change the picture about to
                // be taken nor quit ahead of it.
                return;
            case ScriptAction::Kind::Quit:
                quit_ = true;
                return;
            case ScriptAction::Kind::Verb: {
                const ScriptVerb* verb = ScriptVerbs::Find(current_.text);
                if (!verb) {
                    Fail(current_.line, "unknown action \"" + current_.text + "\"");
                    return;
                }
                ScriptOutcome outcome;
                try {
                    outcome = verb->run(current_.args);
                } catch (const std::exception& e) {
                    outcome = ScriptOutcome::Fail(current_.text + " failed: " + e.what());
                }
                if (!outcome.failure.empty()) {
                    Fail(current_.line, outcome.failure);
                    return;
                }
                lastDone_ = frame_;
                // index_ has already moved past this line, hence the minus one; it must be read
                // before the step back below.
                const size_t at = index_ - 1;
                if (!(outcome.tap && outcome.again)) {
                    loopIndex_ = static_cast<size_t>(-1);
                } else {
                    if (at != loopIndex_) {
                        loopIndex_ = at;
                        loopRuns_ = 0;
                        loopLeast_.reset();
                        loopStalls_ = 0;
                    }
                    ++loopRuns_;
                    if (outcome.remaining) {
                        // Only a new minimum counts as progress. Reports of 12, 10, 10, 11 leave
                        // the least at 10 with 2 stalled runs, so work that swings up and down
                        // cannot keep the line alive.
                        if (!loopLeast_ || *outcome.remaining < *loopLeast_) {
                            loopLeast_ = outcome.remaining;
                            loopStalls_ = 0;
                        } else if (++loopStalls_ >= MAX_STALLED_RUNS) {
                            Fail(current_.line, current_.text + ": no progress in " +
                                                    std::to_string(MAX_STALLED_RUNS) +
                                                    " runs in a row (still " +
                                                    std::to_string(*outcome.remaining) + " to go)");
                            return;
                        }
                    } else if (loopRuns_ > MAX_AGAIN_RUNS) {
                        Fail(current_.line, current_.text + ": still running after " +
                                                std::to_string(MAX_AGAIN_RUNS) + " runs");
                        return;
                    }
                }
                if (outcome.tap) {
                    if (outcome.again) {
                        // This line again once the pause after the tap is over.
                        --index_;
                        againFrames_ = std::max<int64_t>(1, Frames(*outcome.again));
                    }
                    tapAt_ = *outcome.tap;
                    EventSystem::PointerDown(POINTER, tapAt_);
                    phase_ = Phase::TapRelease;
                    return;
                }
                continue;
            }
        }
    }
}

// Hands out requests in script order, one a call, and remembers the line for ScreenshotFailed.
std::string ScriptRunner::TakeScreenshotRequest() {
    if (screenshots_.empty()) return {};
    Shot shot = screenshots_.front();
    screenshots_.erase(screenshots_.begin());
    lastShotLine_ = shot.line;
    return shot.path;
}

}  // namespace engine
