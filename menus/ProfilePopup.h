#pragma once

#include <memory>
#include <string>

#include "ui_kit/Popup.h"

class PlayerProgress;

namespace engine {
class Image;
class Label;
class Node;
class Texture;
}  // namespace engine

struct GameStatistics;

// The profile: avatar, name, the player's stock, the statistics (games played, wins, win
// rate, current and best streak, tiles cleared), and the ways on to the name, the avatar and
// the best times. Those close it first; what the player chose is its result.
class ProfilePopup : public Popup {
  public:
    explicit ProfilePopup(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    using Picture = std::shared_ptr<engine::Texture>;
    enum class Next { Nothing, EditName, EditAvatar, BestTimes };

    static ProfilePopup* Build(engine::Node* layer, PlayerProgress& playerProgress);

    // Fills the card from the record and the statistics in memory, and opens it.
    void OpenUserProfile(const std::string& userName, const Picture& avatar);
    Next NextStep() const { return next_; }

    void OnButtonProfileCloseClicked();
    void OnButtonChangeNameClicked();
    void OnButtonChangeAvatarClicked();
    void OnButtonBestTimesClicked();

    // "67%", and "-" before the first game; what the profile shows.
    static std::string WinRateText(const GameStatistics& stats);

  private:
    void CloseTowards(Next next);

    engine::Image* imgProfileThumb_ = nullptr;
    engine::Label* lbProfileUserName_ = nullptr;
    engine::Label* lbProfileStar_ = nullptr;
    engine::Label* lbProfileUndo_ = nullptr;
    engine::Label* lbProfileHint_ = nullptr;
    engine::Label* lbProfileShuffle_ = nullptr;
    engine::Label* lbGamesPlayed_ = nullptr;
    engine::Label* lbGamesWon_ = nullptr;
    engine::Label* lbWinRate_ = nullptr;
    engine::Label* lbCurrentStreak_ = nullptr;
    engine::Label* lbBestStreak_ = nullptr;
    engine::Label* lbTilesCleared_ = nullptr;
    Next next_ = Next::Nothing;
};
