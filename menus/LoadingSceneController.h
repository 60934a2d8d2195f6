#pragma once

#include <cstdint>
#include <memory>

#include "content/MixSizeController.h"
#include "engine/Routine.h"

class PlayerProgress;

namespace engine {
class AsyncLoad;
class Label;
class Node;
class RectTransform;
}  // namespace engine

// The start-up: loads the player's record and the catalogues, the theme's pictures and
// the main menu behind a progress bar of four steps, then lets the menu take over with
// the music on. Runs once per start of the application.
class LoadingSceneController : public MixSizeController {
  public:
    explicit LoadingSceneController(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    // Set in the scene.
    engine::Node* panelLoading = nullptr;
    engine::RectTransform* progressBar = nullptr;
    engine::RectTransform* panelProgress = nullptr;
    engine::Node* panelError = nullptr;
    engine::Label* lbError = nullptr;

    int32_t totalTask = 4;
    int32_t currentTask = 0;
    float timeProgressOneStep = 0.3f;

    // The menu's background load while the bar finishes; none before step 3.
    std::shared_ptr<engine::AsyncLoad> menuLoad;

    void Start() override;

    // The error panel's retry: back to an empty bar and the first step.
    void OnButtonRetryClicked();

  private:
    engine::Routine AsyncLoadAll();
    engine::Routine AsyncAdvanceBar();
    engine::Routine AsyncWait(double seconds);
    // Stops the chain where it is: the bar stays, the error panel says why.
    void Fail(const char* reason);

    bool barMoving_ = false;
    bool failed_ = false;
};
