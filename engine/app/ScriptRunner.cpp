#include "engine/app/ScriptRunner.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
constexpr int POINTER = -1;
}

void ScriptRunner::BeforeFrame(float dt) {
    switch (phase_) {
        case Phase::Waiting:
            elapsed_ += dt;
            // Half a frame of slack so "wait 0.5" is 30 frames at 60 fps, not 31.
            if (elapsed_ + dt * 0.5f < current_.seconds) return;
            phase_ = Phase::Idle;
            break;
        case Phase::TapRelease:
            EventSystem::PointerUp(POINTER, Canvas::ReferenceToScreen(current_.from));
            phase_ = Phase::Idle;
            return;
        case Phase::Dragging: {
            elapsed_ += dt;
            const float t = current_.seconds > 0 ? std::min(1.0f, elapsed_ / current_.seconds) : 1.0f;
            EventSystem::PointerMove(POINTER,
                                     Canvas::ReferenceToScreen(Vector2::Lerp(current_.from, current_.to, t)));
            if (t >= 1) phase_ = Phase::DragRelease;
            return;
        }
        case Phase::DragRelease:
            EventSystem::PointerUp(POINTER, Canvas::ReferenceToScreen(current_.to));
            phase_ = Phase::Idle;
            return;
        case Phase::Idle:
            break;
    }
    // Instant actions run back to back; the first one that takes time ends the frame's share.
    while (index_ < actions_.size() && !quit_) {
        current_ = actions_[index_++];
        elapsed_ = 0;
        switch (current_.kind) {
            case ScriptAction::Kind::Wait:
                if (current_.seconds <= 0) continue;
                phase_ = Phase::Waiting;
                elapsed_ = dt;
                return;
            case ScriptAction::Kind::Tap:
                EventSystem::PointerDown(POINTER, Canvas::ReferenceToScreen(current_.from));
                phase_ = Phase::TapRelease;
                return;
            case ScriptAction::Kind::Drag:
                EventSystem::PointerDown(POINTER, Canvas::ReferenceToScreen(current_.from));
                phase_ = Phase::Dragging;
                return;
            case ScriptAction::Kind::Key:
                EventSystem::Key(current_.text);
                continue;
            case ScriptAction::Kind::Screenshot:
                screenshots_.push_back(current_.text);
                return;
            case ScriptAction::Kind::Quit:
                quit_ = true;
                return;
        }
    }
}

std::string ScriptRunner::TakeScreenshotRequest() {
    if (screenshots_.empty()) return {};
    std::string path = screenshots_.front();
    screenshots_.erase(screenshots_.begin());
    return path;
}

}  // namespace engine
