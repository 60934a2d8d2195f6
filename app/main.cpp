#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "engine/app/Application.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return engine::Application::Run(args, SceneRegistry::RegisterAll, SceneRegistry::DefaultScene());
}
