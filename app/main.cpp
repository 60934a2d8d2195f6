#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "gameplay/GameScene.h"
#include "menus/ClipboardVerb.h"
#include "menus/ClockVerb.h"
#include "menus/TypeVerb.h"
#include "services/AdFill.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto setUp = [] {
        SceneRegistry::RegisterAll();
        GameScene::RegisterRunOptions();
        TypeVerb::Register();
        ClipboardVerb::Register();
        ClockVerb::Register();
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
