#pragma once

#include <string>

class PlayerProgress;

// Every scene of the game executable, registered in one place, each handed the run's progress
// (which must outlive the run).
class SceneRegistry {
  public:
    static void RegisterAll(PlayerProgress& playerProgress);
    // Where a run starts without --scene.
    static std::string DefaultScene();
};
