// "solve": plays a board in play to its end without boosters and prints a winning order of
// picks, or says that none exists.
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardSolver.h"
#include "board/RTTileMap.h"
#include "content/LocalArchive.h"
#include "progress/GameOnProgress.h"
#include "tools/lab/LabCommand.h"

namespace {

// A board as "board" prints it, a game in progress as JSON, or a game in progress archive as
// the game stores it ("onprogress_W_L").
RTTileMap ReadBoardInPlay(const std::string& path) {
    // Reads the whole file first, because the kind of input is told by its content and not by its
    // name. Every failure below becomes a UsageError that starts with the path.
    std::string text = ReadWholeFile(path);
    // Zip files begin with the bytes PK, which cannot begin valid JSON, so two characters tell the
    // two apart. rfind with position 0 compares at the start only.
    if (text.rfind("PK", 0) == 0) {
        try {
            text = LocalArchive::ReadText(path);
        } catch (const std::exception& e) {
            throw UsageError(path + ": not a readable game archive (" + e.what() + ")");
        }
    }
    std::string error;
    // This parsed value decides the kind of input and feeds the record reader. A bare board is
    // read from the text again at the end.
    std::optional<nlohmann::ordered_json> j = JsonText::Parse(text, &error);
    if (!j) throw UsageError(path + ": " + error);
    // Either key marks a game in progress. From then on a bad record is an error; it is not tried
    // again as a bare board.
    if (j->is_object() && (j->contains("rtTileMap") || j->contains("tileMap"))) {
        std::optional<GameOnProgress> record = GameOnProgress::FromJson(*j, &error);
        if (!record) throw UsageError(path + ": " + error);
        if (!record->rtTileMap) throw UsageError(path + ": the game in progress has no board yet");
        return std::move(*record->rtTileMap);
    }
    auto board = RTTileMap::FromJsonText(text, &error);
    if (!board) throw UsageError(path + ": " + error);
    return std::move(*board);
}

// Turns the solver's outcome into the exit status: 0 with the picks as one line of JSON, 1 or 3
// with a plain sentence. All of these go to standard output, so a script must look at the status
// before it parses the line.
int Solve(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    uint64_t limit = BoardSolver::DEFAULT_STATE_LIMIT;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--limit") {
            if (i + 1 >= args.size()) throw UsageError("--limit needs a number");
            // The ++i consumes the number, so in "--limit 500 board.json" only board.json is left
            // as positional. When --limit is given twice, the last one counts.
            int value = ParseIntArg(args[++i], "--limit");
            // Must come before the cast: -1 as uint64_t would be 18446744073709551615, in effect
            // no limit.
            if (value < 1) throw UsageError("--limit must be at least 1");
            limit = static_cast<uint64_t>(value);
        } else if (args[i].rfind("--", 0) == 0) {
            throw UsageError("unknown option " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1)
        throw UsageError("expected 1 argument, got " + std::to_string(positional.size()));

    RTTileMap board = ReadBoardInPlay(positional[0]);
    BoardSolver::Result result = BoardSolver::Solve(board, limit);
    switch (result.outcome) {
        case BoardSolver::Outcome::Won: {
            auto out = nlohmann::ordered_json::array();
            // Each pick becomes a two-number array, so picks (2, 17) and (0, 5) print as
            // [[2,17],[0,5]].
            for (const auto& [layer, cell] : result.picks) out.push_back({layer, cell});
            std::cout << out.dump() << "\n";
            return 0;
        }
        case BoardSolver::Outcome::Lost:
            // No visited positions means the board was ruled out without a search, so the message
            // gives reasons and not a count.
            if (result.statesVisited == 0)
                std::cout << "no win found: the tray is full or some picture's tiles do not come in threes\n";
            else
                std::cout << "no win found: every one of the " << result.statesVisited
                          << " reachable positions was tried\n";
            return 1;
        // Goes on to the message below and status 3, so that a search cut short is not taken for
        // proof that no win exists.
        case BoardSolver::Outcome::GaveUp:
            break;
    }
    std::cout << "gave up at the limit of " << limit
              << " positions without deciding (raise it with --limit)\n";
    return 3;
}

LabRegistrar solveCommand({"solve",
                           "solve BOARD.json [--limit N]   a winning order of picks as [layer, cell] pairs "
                           "(exit 1: none exists, 3: gave up at N positions)",
                           Solve});

}  // namespace
