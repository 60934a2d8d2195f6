#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"

namespace engine {
class Label;
}

// A label that shows the player's coins as the record has them, less the coins still flying
// towards a counter (a reward moment): every counter on screen, the top bar's and a popup's,
// shows the same number in the same frame, and the coins arriving count up on all of them.
// It reads its source every frame and writes the label only when the number changes.
class CoinCounter : public engine::Component {
  public:
    using Source = std::function<int32_t()>;

    // Puts a counter on the label's node; the label shows the source's coins from now on.
    static CoinCounter* Attach(engine::Label* label, Source source);

    void Update() override { Refresh(); }
    // Writes the number now (a counter just shown), not waiting for the next frame.
    void Refresh();
    // What the label shows: the source less the coins on their way.
    int32_t Shown() const;

    // Coins paid to the record that are still on screen on their way to a counter: every
    // counter holds them back until they land, then counts them in with a small pulse.
    static void Hold(int32_t coins);
    static void Land(int32_t coins);
    static int32_t Held() { return held_; }

  private:
    engine::Label* label_ = nullptr;
    Source source_;
    int64_t written_ = -1;
    static inline int32_t held_ = 0;
};
