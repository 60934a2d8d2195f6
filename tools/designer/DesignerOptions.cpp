#include "tools/designer/DesignerOptions.h"

DesignerOptions& DesignerOptions::Current() {
    static DesignerOptions options;
    return options;
}

bool DesignerOptions::Parse(const std::vector<std::string>& args, DesignerOptions* options,
                            std::vector<std::string>* rest, std::string* error) {
    struct Known {
        const char* name;
        std::string DesignerOptions::*field;
    };
    const Known known[] = {{"--maps-dir", &DesignerOptions::mapsDir}, {"--map", &DesignerOptions::map},
                           {"--raw", &DesignerOptions::raw},          {"--json", &DesignerOptions::json},
                           {"--out", &DesignerOptions::out},          {"--game", &DesignerOptions::game}};
    for (size_t i = 0; i < args.size(); ++i) {
        const Known* match = nullptr;
        for (const Known& k : known) {
            if (args[i] == k.name) match = &k;
        }
        if (match == nullptr) {
            rest->push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            *error = std::string(match->name) + " needs a value";
            return false;
        }
        options->*(match->field) = args[++i];
    }
    return true;
}

std::string DesignerOptions::Usage() {
    return "usage: tessera-designer [--scene MapTranslator|MapGenerator] [designer options] [engine "
           "options]\n"
           "Designer options:\n"
           "  --maps-dir DIR        folder the map generator saves to and loads from (default: DATA/maps)\n"
           "  --map NAME            open this map of the maps folder in the map generator\n"
           "  --raw FILE            the translator's raw level text (default: DATA/TEST/levelData.txt)\n"
           "  --json FILE           the translator's intermediate file (default: "
           "DATA/TEST/translateData.txt)\n"
           "  --out DIR             the translator's level-map folder (default: DATA/TEST/OutFolder)\n"
           "  --game PATH           the game executable \"Play\" starts (default: found beside this "
           "program)\n"
           "Without --scene the start screen offers both tools.\n";
}
