#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/KeyHandler.h"
#include "services/HousePromo.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

// The house network's rewarded "video": a full-screen promo of the game's themes with a
// visible countdown. Watched to the end it earns the reward; the close button (there after
// a moment, so the tap that asked for the video cannot skip it) or the back key ends it
// early, for nothing.
class HouseVideoPanel : public engine::Component, public engine::KeyHandler {
  public:
    static constexpr int COUNTDOWN_SECONDS = 5;
    static constexpr float CLOSE_AFTER_SECONDS = 1;
    // How long each theme stays on screen.
    static constexpr float SLIDE_SECONDS = 1.25f;
    // A failing show tells the player for this long before it goes.
    static constexpr float FAILURE_SECONDS = 1;

    struct Events {
        std::function<void()> onEarned;
        std::function<void()> onClosed;
        std::function<void(const std::string&)> onFailed;
    };

    // Opens the panel on a canvas of its own under parent (drawn above every scene). With
    // failAfter >= 0 the "video" breaks off after that many seconds (a flaky network).
    static HouseVideoPanel* Open(engine::Node* parent, std::vector<HousePromo> promos, Events events,
                                 float failAfter = -1);

    void OnButtonCloseAdClicked();
    void OnKey(const std::string& name) override;
    bool Earned() const { return earned_; }
    int SecondsLeft() const { return secondsLeft_; }

    void Start() override;

  private:
    engine::Routine AsyncPlay();
    engine::Routine AsyncSlides();
    void ShowSlide(size_t index);
    void Finish(bool failed, const std::string& reason);

    std::vector<HousePromo> promos_;
    Events events_;
    float failAfter_ = -1;
    bool earned_ = false;
    bool finished_ = false;
    int secondsLeft_ = COUNTDOWN_SECONDS;

    engine::Image* background_ = nullptr;
    engine::Image* picture_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* body_ = nullptr;
    engine::Label* countdown_ = nullptr;
    engine::Image* barFill_ = nullptr;
    engine::Button* close_ = nullptr;
};
