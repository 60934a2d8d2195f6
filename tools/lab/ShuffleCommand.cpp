// The shuffle booster on a saved board, through the same model code as the game.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "board/RTBoardInPlay.h"
#include "board/RTTileMap.h"
#include "board/RTTileShuffle.h"
#include "core/Util.h"
#include "tools/lab/LabCommand.h"

namespace {

// Checks the arguments and the board before the shuffle, so a UsageError from here leaves stdout
// empty. Options may stand before or after the path.
int Shuffle(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::optional<int> seed;
    bool fair = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fair") {
            fair = true;
        } else if (args[i] == "--seed") {
            if (i + 1 >= args.size()) throw UsageError("--seed needs a number");
            // ++i steps over the value, so it is not taken for the path or an option; "--seed -5"
            // therefore works.
            seed = ParseIntArg(args[++i], "--seed");
        } else if (args[i].rfind("--", 0) == 0) {
            throw UsageError("unknown option " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1)
        throw UsageError("expected 1 argument, got " + std::to_string(positional.size()));
    const std::string& path = positional[0];
    std::string error;
    auto board = RTTileMap::FromJsonText(ReadWholeFile(path), &error);
    if (!board) throw UsageError(path + ": " + error);
    if (!RTTileShuffle::HasSomethingToShuffle(*board))
        throw UsageError(path + ": nothing left on the board to shuffle");
    // Has to come before the shuffle draws its random numbers. A negative seed wraps round in the
    // cast, the same way each time: -1 becomes 18446744073709551615.
    if (seed) Util::Seed(static_cast<uint64_t>(*seed));
    // The free list starts as the game's does when it shows a saved board.
    RTBoardInPlay play(*board);
    // The shuffle works on board through play, which is why the result is printed from board
    // afterwards.
    RTTileShuffle(play, fair).Run();
    std::cout << board->ToJsonText() << "\n";
    return 0;
}

LabRegistrar shuffleCommand(
    {"shuffle",
     "shuffle BOARD.json [--seed N] [--fair]  the board after the shuffle booster, tray included "
     "(--fair: kept winnable where the solver shows it, as the game's Fair deals)",
     Shuffle});

}  // namespace
