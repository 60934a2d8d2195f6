#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

struct GameStatistics;

// The player's statistics in the profile popup (games played, wins, win rate, current and best
// streak, tiles cleared) and the best-times popup beside it: one world's levels with the
// quickest win of each, a world at a time.
class ProfileStatisticsController : public engine::Component {
  public:
    // Cells of the best-times grid: a world of up to this many levels shows whole.
    static constexpr int32_t TIME_COLUMNS = 4;
    static constexpr int32_t MAX_TIME_CELLS = 24;

    engine::Label* lbGamesPlayed = nullptr;
    engine::Label* lbGamesWon = nullptr;
    engine::Label* lbWinRate = nullptr;
    engine::Label* lbCurrentStreak = nullptr;
    engine::Label* lbBestStreak = nullptr;
    engine::Label* lbTilesCleared = nullptr;
    engine::Node* panelProfile = nullptr;
    engine::Node* panelBestTimes = nullptr;
    engine::Label* lbBestTimesWorld = nullptr;
    // One per cell: the level's number and its best time.
    std::vector<engine::Node*> arrayTimeCells;
    std::vector<engine::Label*> arrayTimeLevels;
    std::vector<engine::Label*> arrayTimeValues;
    // Runs when the best-times popup has closed: the profile opens again.
    std::function<void()> onBestTimesClosed;

    // The statistics section under the profile card's stock row, the best-times button, and
    // the best-times popup (hidden) in layer.
    static ProfileStatisticsController* Build(engine::Node* profileCard, engine::Node* layer);

    // The labels from the statistics in memory; before the profile shows.
    void Refresh();
    // The best-times grid for the world at that place in the catalogue.
    void ShowWorld(int32_t worldIndex);
    int32_t ShownWorldIndex() const { return worldIndex_; }

    void OnButtonBestTimesClicked();
    void OnButtonBestTimesPrevWorldClicked();
    void OnButtonBestTimesNextWorldClicked();
    void OnButtonBestTimesCloseClicked();

    // "67%", and "-" before the first game; what the profile shows.
    static std::string WinRateText(const GameStatistics& stats);

  private:
    int32_t worldIndex_ = 0;
};
