#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "content/PlayerProgress.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "gameplay/GameScene.h"
#include "menus/ClipboardVerb.h"
#include "menus/ClockVerb.h"
#include "menus/InsideVerb.h"
#include "menus/TypeVerb.h"
#include "services/AdFill.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The player's progress for the whole run, handed to every scene. Static, not a local: the
    // browser's main loop outlives main's own frame.
    static PlayerProgress playerProgress;
    auto setUp = [] {
        SceneRegistry::RegisterAll(playerProgress);
        GameScene::RegisterRunOptions(playerProgress);
        TypeVerb::Register();
        ClipboardVerb::Register();
        ClockVerb::Register();
        InsideVerb::Register();
        // For this run only; without it the player's stored choice holds.
        engine::CommandLine::AddOption(
            {"--ads", "MODE", "the built-in ad network: fill (every request, the default), nofill or flaky",
             [](const std::string& value, std::string* error) {
                 const auto fill = AdFillMode::Parse(value);
                 if (!fill) {
                     *error = "fill, nofill or flaky, not \"" + value + "\"";
                     return false;
                 }
                 AdFillMode::SetOverride(*fill);
                 return true;
             }});
    };
    return engine::Application::Run(args, setUp, SceneRegistry::DefaultScene());
}
