#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The game executable's shell: command line, data folder, display (a window or the
// headless off-screen renderer), audio, input, the main loop and play scripts.
// The loop steps and draws only while something moves or input arrives; otherwise
// it sleeps on the event queue, so an idle screen costs no CPU.
class Application {
  public:
    // registerScenes runs first: it registers every scene, the scenes' script verbs
    // (ScriptVerbs) and the game's own command-line options (CommandLine::AddOption).
    // The run starts in --scene or defaultScene. Returns the process exit code: 0; 1 when
    // the script is bad or stopped early (a bad or failed line, a screenshot that could not
    // be written, the window closed first), with "FILE:LINE: reason" on stderr; 2 for bad
    // options, a missing display or an unknown scene.
    static int Run(const std::vector<std::string>& args, const std::function<void()>& registerScenes,
                   const std::string& defaultScene);
};

}  // namespace engine
