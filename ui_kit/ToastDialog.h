#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/RoutineHandle.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

// One toast: a bubble that sizes itself to its message, pops in, stays for its time,
// fades and removes itself. The node it sits on is the toast's place in its layer.
class ToastDialog : public engine::Component {
  public:
    static constexpr float PADDING = 32;
    static constexpr float POP_IN_SECONDS = 0.1f;
    static constexpr float FADE_SECONDS = 0.1f;

    // The bubble (it carries an image) and its label, set by the template.
    engine::Node* panelContent = nullptr;
    engine::Label* lbMessage = nullptr;

    // Lays the message out at the label's font settings and runs the toast.
    void ShowToast(const std::string& message, float delay);
    // The same message again while it is up: it stays for `delay` from now, with a small
    // nudge so the player sees it was said again.
    void Renew(float delay);
    // Fades out now (a newer toast needs the room).
    void Dismiss();

    const std::string& Message() const { return message_; }
    // The bubble's height, for stacking toasts above each other.
    float Height() const;
    // True from ShowToast until it starts fading.
    bool IsShowing() const { return showing_; }

    // The game's toast: a dark pill with white text, centred low on the screen.
    static engine::Template DefaultTemplate();

  private:
    engine::Routine AsyncDestroyToast(float delay);
    void SetAlpha(float alpha);

    std::string message_;
    engine::RoutineHandle destroyRoutine_;
    bool showing_ = false;
};
