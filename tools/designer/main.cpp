// tessera-designer: the level designers' tools, built beside the game and never shipped with it.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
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
    // The designer's maps, log and play folder live apart from the player's files.
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::string own = engine::DataFolder::DefaultPathFrom(xdg ? xdg : "", home ? home : "");
        args.push_back("--data-dir");
        args.push_back(own.empty() ? ".tessera-designer" : own + "-designer");
    }
    return engine::Application::Run(args, DesignerScenes::RegisterAll, DesignerScenes::START);
}
