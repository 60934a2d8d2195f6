#pragma once

#include <memory>

#include "board_view/TileSprites.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class Image;
class Node;
}  // namespace engine

class GameOnProgress;
class RTTileDataSource;
class RTTileMap;
class RTTileMapDataSource;

// The self-playing tutorial: a small board of its own, seen through its own camera, where a
// hand glides to a free tile, the tile flies into the tray and three alike clear, over and over
// on fresh deals until the popup closes. It never touches the game's board, plays no sound,
// counts nothing and never wins or loses.
class TutorialController : public engine::Component {
  public:
    engine::Node* tileMapTransform = nullptr;
    RTTileMapDataSource* tileMapDataSource = nullptr;
    TileSprites arraySprites;
    engine::Camera* tutCamera = nullptr;
    // Where the card shows what the tutorial camera draws (none when built without a screen).
    engine::Image* tutView = nullptr;
    engine::Node* cursor = nullptr;
    bool stopTutorial = true;

    // Seconds of one cursor move, and the pause after a pick.
    static constexpr float CURSOR_MOVE_SECONDS = 0.5f;
    static constexpr float PICK_PAUSE_SECONDS = 0.2f;
    static constexpr float RELOAD_SECONDS = 0.5f;
    // The card's view of the tutorial, in canvas units a side.
    static constexpr float TARGET_SIZE = 720;

    // A fresh deal on a clean board, the cursor on the first tile of a ready match. False, with a
    // log line, when the tutorial's board cannot be read.
    bool PrepareTutorial();
    void StartPlayTutorial();
    // Stops every wait and cursor move of the demonstration and hides its camera.
    void StopTutorial();
    void ShuffleTiles(RTTileMap& board);
    engine::Vector2 GetCursorPositionOnTile(const RTTileDataSource* tile) const;
    int GetTotalRemainTiles() const;

    void OnDestroy() override;

  private:
    engine::Routine RecursivePlayTutorial();
    // Routines live on their own node so stopping them leaves the board's animations alone.
    engine::Node* RoutineOwner();

    std::unique_ptr<GameOnProgress> progress_;
    engine::Node* routineOwner_ = nullptr;
};

// Builds the tutorial's board, camera and hand beside the scene (outside every other camera's
// view) and the picture of its camera into `screen`, an area of the tutorial popup.
namespace TutorialBuilder {
TutorialController* Build(engine::Node* sceneRoot, engine::Node* screen);
}
