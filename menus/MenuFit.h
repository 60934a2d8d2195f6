#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

// Fits a menu's column to the window's shape whenever it changes: on a wide window the top bar
// and the middle grow (a landscape window's canvas is short, so its pieces would otherwise be
// small), and on a tall one the middle's upper and lower halves move apart to use the height.
class MenuFit : public engine::Component {
  public:
    // Pieces anchored to the canvas' top edge (the top bar), and the middle column whose
    // children above splitY form the upper half (title, logo) and the rest the lower (buttons).
    void Fit(engine::Node* topBar, engine::Node* middle, float splitY);
    // On a tall window the boxes (a view, its strip, its pages) grow by a share of the extra
    // height, and the rows in them move apart as far, from a box of boxHeight at the reference.
    void Stretch(const std::vector<engine::Node*>& boxes, const std::vector<engine::Node*>& rows,
                 float boxHeight);

    void Update() override;
    // Places everything for the current window at once (tests, the first frame).
    void Apply();

  private:
    struct Piece {
        engine::Node* node = nullptr;
        engine::Vector2 at;
        bool upper = false;
    };
    engine::Node* topBar_ = nullptr;
    engine::Vector2 topBarAt_;
    engine::Node* middle_ = nullptr;
    engine::Vector2 middleAt_;
    std::vector<Piece> pieces_;
    std::vector<Piece> boxes_;
    std::vector<Piece> rows_;
    float boxHeight_ = 0;
    engine::Vector2 lastScreen_{0, 0};
};
