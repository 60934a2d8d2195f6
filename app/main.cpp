#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "engine/app/Application.h"
#include "menus/KeepObjectBuilder.h"
#include "services/AdFill.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto setUp = [] {
        // --ads holds for this run only; without it the player's stored choice does.
        AdFillMode::SetOverride(AdFillMode::Parse(engine::Application::Options().ads));
        SceneRegistry::RegisterAll();
        // The services of the run live from the first frame on, whichever scene starts.
        KeepObjectBuilder::Create();
    };
    return engine::Application::Run(args, setUp, SceneRegistry::DefaultScene());
}
