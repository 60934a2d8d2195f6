// Lab commands on level maps and boards in play: check a map, deal a board, pick, undo, and
// ask for the hint's plan.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/FairDeal.h"
#include "board/RTBoardInPlay.h"
#include "board/RTTileMap.h"
#include "board/TileDealer.h"
#include "board/TileMap.h"
#include "core/Util.h"
#include "tools/lab/LabCommand.h"

namespace {

// What ParseArguments hands back. The two optionals keep "not given" apart from 0: Board falls
// back to the map's totalArt when sprites is empty, and Board and Plan leave the random generator
// alone when seed is empty.
struct Arguments {
    std::vector<std::string> positional;
    std::optional<int> seed;
    std::optional<int> sprites;
    bool fair = false;
};

// Positional arguments with --seed (and, where a map is dealt, --sprites and --fair) anywhere
// among them.
Arguments ParseArguments(const std::vector<std::string>& args, size_t expected, bool allowSeed,
                         bool allowSprites) {
    Arguments out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option the command does not allow is not matched here and falls through to the "--"
        // test, so "check MAP.json --seed 3" is refused as an unknown option instead of quietly
        // ignoring the seed.
        bool isSeed = allowSeed && a == "--seed";
        bool isSprites = allowSprites && a == "--sprites";
        // Where a map is dealt, --fair deals as the game does with its "Fair deals" switch on.
        if (allowSprites && a == "--fair") {
            out.fair = true;
        } else if (isSeed || isSprites) {
            // The value is taken with ++i, so it never lands among the positionals. A repeated
            // option overwrites the earlier one: "--seed 7 --seed 9" leaves 9.
            if (i + 1 >= args.size()) throw UsageError(a + " needs a number");
            (isSeed ? out.seed : out.sprites) = ParseIntArg(args[++i], a);
        } else if (a.rfind("--", 0) == 0) {
            throw UsageError("unknown option " + a);
        } else {
            // A word with a single dash, such as -1, counts as positional, and its meaning is left
            // to the command.
            out.positional.push_back(a);
        }
    }
    // Counted after the loop, since options may stand before, between or after the positionals.
    // Commands can then index positional up to expected - 1 without a test of their own.
    if (out.positional.size() != expected)
        throw UsageError("expected " + std::to_string(expected) + " argument" + (expected == 1 ? "" : "s") +
                         ", got " + std::to_string(out.positional.size()));
    return out;
}

// Text that is not a board becomes a UsageError with the path in front, so Pick, Undo and Plan
// need no failure path for it.
RTTileMap ReadBoard(const std::string& path) {
    std::string error;
    auto board = RTTileMap::FromJsonText(ReadWholeFile(path), &error);
    if (!board) throw UsageError(path + ": " + error);
    return std::move(*board);
}

int Check(const std::vector<std::string>& args) {
    Arguments a = ParseArguments(args, 1, false, false);
    std::string error;
    auto map = TileMap::FromJsonText(ReadWholeFile(a.positional[0]), &error);
    // A map that does not parse gives a list holding just the parse error, so both kinds of
    // failure print in the same shape, with exit status 1. A file that cannot be read at all is a
    // UsageError from ReadWholeFile instead.
    std::vector<std::string> errors = map ? map->Validate() : std::vector<std::string>{error};
    nlohmann::ordered_json out;
    out["ok"] = errors.empty();
    if (!errors.empty()) out["errors"] = errors;
    std::cout << out.dump() << "\n";
    return errors.empty() ? 0 : 1;
}

int Board(const std::vector<std::string>& args) {
    Arguments a = ParseArguments(args, 1, true, true);
    const std::string& path = a.positional[0];
    std::string error;
    auto map = TileMap::LoadPlayable(ReadWholeFile(path), path, &error);
    if (!map) throw UsageError(error);
    RTTileMap board = RTTileMap::CreateFromTileMap(*map);
    // The picture count must lie between the map's totalArt and MAX_TILE_SET_SIZE, both included:
    // with a totalArt of 10, "--sprites 9" is refused and "--sprites 10" accepted.
    int sprites = a.sprites.value_or(map->totalArt);
    if (sprites < map->totalArt)
        throw UsageError("--sprites " + std::to_string(sprites) + " is fewer than the map's totalArt " +
                         std::to_string(map->totalArt));
    if (sprites > RTTileMap::MAX_TILE_SET_SIZE)
        throw UsageError("--sprites " + std::to_string(sprites) + " is more than a tile set can hold (" +
                         std::to_string(RTTileMap::MAX_TILE_SET_SIZE) + ")");
    // Seeding has to come before the deal to have an effect on it.
    if (a.seed) Util::Seed(static_cast<uint64_t>(*a.seed));
    // Both dealers work on the board in place and answer whether they managed; a board is printed
    // only after a true.
    const bool dealt = a.fair ? FairDeal::Deal(board, sprites) : TileDealer::Deal(board, sprites);
    if (!dealt) throw UsageError(path + ": the map cannot be dealt");
    std::cout << board.ToJsonText() << "\n";
    return 0;
}

int Pick(const std::vector<std::string>& args) {
    Arguments a = ParseArguments(args, 3, false, false);
    RTTileMap board = ReadBoard(a.positional[0]);
    int layerIndex = ParseIntArg(a.positional[1], "LAYER");
    int cellIndex = ParseIntArg(a.positional[2], "CELL");
    std::string name = "tile " + std::to_string(cellIndex) + " of layer " + std::to_string(layerIndex);
    // The null test must come before TileAtCell, which is called through this pointer. The two
    // lookups give a wrong layer and an empty cell their own messages before the pick is tried.
    const RTLayer* layer = board.SearchLayerForIndex(layerIndex);
    if (layer == nullptr) throw UsageError("the board has no layer " + std::to_string(layerIndex));
    RTTilePtr tile = layer->TileAtCell(cellIndex);
    if (!tile) throw UsageError(name + " is not on the board");
    // The board's own answer says why, so the lab never guesses.
    switch (board.PickTile(tile).refusal) {
        case RTBaggedPlacement::Refusal::None:
            break;
        case RTBaggedPlacement::Refusal::NotOnBoard:
            throw UsageError(name + " is not on the board");
        case RTBaggedPlacement::Refusal::Locked:
            // A higher index lies on top, so a locked tile of layer 2 is reported as covered by
            // layer 3.
            throw UsageError(name + " is locked: a tile of layer " + std::to_string(layerIndex + 1) +
                             " covers it");
        case RTBaggedPlacement::Refusal::TrayFull:
            throw UsageError("the tray is full: " + name + " cannot be picked");
    }
    // PickTile has already changed the board, so this is the position after the pick. Each refusal
    // above throws, which keeps stdout empty when nothing was picked.
    std::cout << board.ToJsonText() << "\n";
    return 0;
}

int Undo(const std::vector<std::string>& args) {
    Arguments a = ParseArguments(args, 1, false, false);
    RTTileMap board = ReadBoard(a.positional[0]);
    // Nothing is kept between runs: taking back two tiles means running undo twice, the second
    // time on the first run's output.
    board.UndoOneTile();
    std::cout << board.ToJsonText() << "\n";
    return 0;
}

int Plan(const std::vector<std::string>& args) {
    Arguments a = ParseArguments(args, 1, true, false);
    RTTileMap board = ReadBoard(a.positional[0]);
    if (a.seed) Util::Seed(static_cast<uint64_t>(*a.seed));
    // The game's own hint, overfill guard included, so a designer never reads a plan here
    // that the game would pass over because it fills the tray.
    RTBoardInPlay play(board);
    // Made an array up front because a default json value is null: an empty plan prints [] and not
    // null.
    auto out = nlohmann::ordered_json::array();
    // The pair is in the order pick takes its arguments, so [2, 135] is played with "pick
    // BOARD.json 2 135". Both elements are numbers, so the braces make a nested array rather than
    // a key and a value.
    for (const auto& tile : play.HintAvailable()) out.push_back({tile->layerIndex, tile->cellIndex});
    std::cout << out.dump() << "\n";
    return 0;
}

// Constructing these namespace-scope objects is what adds the commands to LabCommands(), during
// static initialisation.
LabRegistrar checkCommand({"check",
                           "check MAP.json                 whether the map is playable, with its errors",
                           Check});
LabRegistrar boardCommand(
    {"board",
     "board MAP.json [--seed N] [--sprites N] [--fair]  the map dealt as a board in play "
     "(--fair: drawn again until the solver shows a win, as the game's Fair deals)",
     Board});
LabRegistrar pickCommand({"pick", "pick BOARD.json LAYER CELL     pick a free tile; three alike clear",
                          Pick});
LabRegistrar undoCommand({"undo", "undo BOARD.json                send the last tile in the tray back",
                          Undo});
LabRegistrar planCommand({"plan", "plan BOARD.json [--seed N]     the hint's picks as [layer, cell] pairs",
                          Plan});

}  // namespace
