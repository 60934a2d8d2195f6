#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui_kit/Popup.h"

class PlayerProgress;

namespace engine {
class Label;
class Node;
}  // namespace engine

// The best times: one world's levels with the quickest win of each, a world at a time, the
// worlds going round. Browsing never writes a file.
class BestTimesPopup : public Popup {
  public:
    explicit BestTimesPopup(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    // Cells of the grid: a world of up to this many levels shows whole.
    static constexpr int32_t TIME_COLUMNS = 4;
    static constexpr int32_t MAX_TIME_CELLS = 24;

    static BestTimesPopup* Build(engine::Node* layer, PlayerProgress& playerProgress);

    // Opens on the world at that place in the catalogue.
    void OpenBestTimes(int32_t worldIndex);
    // The grid for the world at that place in the catalogue.
    void ShowWorld(int32_t worldIndex);
    int32_t ShownWorldIndex() const { return worldIndex_; }

    // What the card shows: the world's title, and each cell's level and time while it is in use.
    std::string WorldTitle() const;
    bool CellShown(size_t cell) const;
    std::string LevelText(size_t cell) const;
    std::string TimeText(size_t cell) const;

    void OnButtonBestTimesPrevWorldClicked();
    void OnButtonBestTimesNextWorldClicked();
    void OnButtonBestTimesCloseClicked();

  private:
    struct Cell {
        engine::Node* node = nullptr;
        engine::Label* level = nullptr;
        engine::Label* time = nullptr;
    };

    engine::Label* lbBestTimesWorld_ = nullptr;
    std::vector<Cell> cells_;
    int32_t worldIndex_ = 0;
};
