#pragma once

#include <array>
#include <string>

namespace engine {
class Label;
}  // namespace engine

// The sandbox's top bar, the message line and the three boosters with their count badges.
class SandboxHud {
  public:
    static constexpr int BOOSTERS = 3;

    engine::Label* message = nullptr;
    std::array<engine::Label*, BOOSTERS> badges{};

    void SetMessage(const std::string& text);
    // A booster with none left shows "+", as the game's shop offers more.
    void ShowBoosters(const std::array<int, BOOSTERS>& counts);
};
