#pragma once

#include <string>

// Every scene of the game executable, registered in one place.
class SceneRegistry {
  public:
    static void RegisterAll();
    // Where a run starts without --scene.
    static std::string DefaultScene();
};
