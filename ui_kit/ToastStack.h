#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/NodeRef.h"

class ToastDialog;

// The toasts of one layer. Each message gets its own bubble with its own timer, the
// newest at the toast place and the older ones pushed up above it, so a burst stays
// readable: the same message said again renews its bubble instead of adding one, and
// past MAX_VISIBLE the oldest makes room.
class ToastStack {
  public:
    static constexpr size_t MAX_VISIBLE = 3;
    static constexpr float GAP = 16;
    static constexpr float SLIDE_SECONDS = 0.1f;

    // A toast from the template, in layer. Null when there is no layer or template.
    ToastDialog* Show(const engine::Template& toastTemplate, engine::Node* layer, const std::string& message,
                      float delay);
    // Toasts still on screen (fading ones included), oldest first.
    std::vector<ToastDialog*> Live();

  private:
    void Layout();

    std::vector<engine::NodeRef> toasts_;
    float baseY_ = 0;
    bool haveBase_ = false;
};
