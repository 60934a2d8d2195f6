#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Camera;
class Image;
class Label;
class Node;
class ParticleEmitter;
class Sprite;
struct PointerEvent;
}  // namespace engine

// Plays the sandbox: taps pick free tiles into the tray, three alike clear, the
// boosters undo, pick for you and re-deal, and the gear opens a popup.
class SandboxController : public engine::Component {
  public:
    static constexpr int TRAY_SLOTS = 7;
    static constexpr float TILE = 1.28f;

    struct Tile {
        engine::Node* node = nullptr;
        engine::Sprite* face = nullptr;
        engine::Sprite* picture = nullptr;
        engine::Sprite* shade = nullptr;
        int layer = 0;
        int row = 0;
        int key = 0;
        engine::Vector2 home;
        bool inTray = false;
        bool flying = false;
        bool locked = false;
        bool cleared = false;
    };

    // Scene references, set by the scene builder.
    engine::Camera* camera = nullptr;
    engine::Node* board = nullptr;
    engine::Node* tray = nullptr;
    engine::ParticleEmitter* boardSparkle = nullptr;
    engine::Node* backdrop = nullptr;
    engine::Image* backdropImage = nullptr;
    engine::Button* backdropButton = nullptr;
    engine::Node* popup = nullptr;
    std::array<engine::Node*, 3> popupStars{};
    engine::ParticleEmitter* popupSparkle = nullptr;
    std::array<engine::Label*, 3> badges{};
    engine::Label* message = nullptr;

    void AddTile(int layer, int row, engine::Vector2 position, int key);
    const std::vector<Tile>& Tiles() const { return tiles_; }
    const std::vector<int>& TrayOrder() const { return trayOrder_; }

    void OnBoardPressed(const engine::PointerEvent& event);
    void OnButtonUndoClicked();
    void OnButtonHintClicked();
    void OnButtonShuffleClicked();
    void OnButtonSettingsClicked();
    void OnButtonContinueClicked();

    void Start() override;
    void Update() override;

  private:
    void Pick(int index);
    void UpdateLocks(float fade);
    engine::Vector2 SlotWorld(int slot) const;
    void RelayoutTray(float duration);
    void SetTopMost(Tile& tile, bool topMost);
    void UpdateBadges();
    int FreeTileFor(bool preferPairs) const;

    engine::Routine AsyncFly(int index);
    engine::Routine AsyncShowPopup();
    engine::Routine AsyncClosePopup();

    std::vector<Tile> tiles_;
    std::vector<int> trayOrder_;
    std::vector<int> picks_;
    std::array<int, 3> boosters_{3, 2, 1};
    bool popupOpen_ = false;
};
