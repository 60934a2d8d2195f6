// The one "deepest level" every speed figure is taken on, for scripts (tools/perf/measure.sh).
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/DeepestLevel.h"
#include "tools/lab/LabCommand.h"

namespace {

int Deepest(const std::vector<std::string>& args) {
    if (args.size() > 1)
        throw UsageError("expected at most one argument, got " + std::to_string(args.size()));
    // The optional argument replaces the data folder built into the program.
    const std::string data = args.empty() ? TESSERA_DEFAULT_DATA_DIR : args[0];
    const auto deepest = FindDeepestLevel(data);
    // Finding no level is an error rather than an empty object, so a script that gets JSON can
    // count on all four keys.
    if (!deepest) throw UsageError(data + ": no level maps (world_N/M.json) in it");
    // Plain json sorts its keys, unlike ordered_json: the line comes out as layers, level, tiles,
    // world, so read it by key and not by position.
    std::cout << nlohmann::json{{"world", deepest->world},
                                {"level", deepest->level},
                                {"tiles", deepest->tiles},
                                {"layers", deepest->layers}}
                     .dump()
              << "\n";
    return 0;
}

LabRegistrar deepestCommand(
    {"deepest",
     "deepest [DATA_DIR]   the level speed figures are taken on: most tiles, then most "
     "layers, then first in play order, as {\"world\", \"level\", \"tiles\", \"layers\"}",
     Deepest});

}  // namespace
