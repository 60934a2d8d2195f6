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
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << DesignerOptions::Usage() << "Engine options:\n"
                      << engine::CommandLine::Usage("tessera-designer");
            return 0;
        }
    }
    std::vector<std::string> rest;
    std::string error;
    if (!DesignerOptions::Parse(args, &DesignerOptions::Current(), &rest, &error)) {
        std::cerr << "tessera-designer: " << error << "\n" << DesignerOptions::Usage();
        return 2;
    }
    return engine::Application::Run(rest, DesignerScenes::RegisterAll, DesignerScenes::START);
}
