// tessera-designer: the level designers' tools, built beside the game and never shipped with it.
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "tools/designer/DesignerOptions.h"
#include "tools/designer/DesignerScenes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    DesignerOptions::RegisterOptions();
    DesignerOptions::RegisterScriptVerbs();
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << DesignerOptions::Intro() << engine::CommandLine::Usage("tessera-designer");
            return 0;
        }
    }
    return engine::Application::Run(args, DesignerScenes::RegisterAll, DesignerScenes::START);
}
