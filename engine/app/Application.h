#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace engine {

// The game executable's shell: command line, data folder, display (a window or the
// headless off-screen renderer), audio, input, the main loop and play scripts.
// The loop steps and draws only while something moves or input arrives; otherwise
// it sleeps on the event queue, so an idle screen costs no CPU.
class Application {
  public:
    // registerScenes registers every scene; the run starts in --scene or defaultScene.
    // Returns the process exit code: 0, 1 for a failed script step (a screenshot that
    // could not be written), 2 for bad options, a missing display or an unknown scene.
    // The options of the current run (defaults outside Run).
    static const AppOptions& Options();

    static int Run(const std::vector<std::string>& args, const std::function<void()>& registerScenes,
                   const std::string& defaultScene);
};

}  // namespace engine
