// Boards in play, as a saved game or the lab holds them: read, then play on them a little,
// since a board that reads but breaks the moves or the searches is as bad as one that does not read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/BoardSolver.h"
#include "board/RTBoardInPlay.h"
#include "board/RTTileMap.h"
#include "board/RTTileShuffle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto board = RTTileMap::FromJsonText(text, &error);
    if (!board) return 0;
    board->ToJsonText();
    {
        RTTileMap copy = board->Clone();
        copy.SearchMatchAcceptTwoMoves();
    }
    // A small bound: the solver's own bound is what keeps a pathological board finite.
    BoardSolver::Solve(*board, 2000);
    {
        RTTileMap copy = board->Clone();
        RTBoardInPlay play(copy);
        play.ReloadUnlockedTiles();
        if (!play.arrayUnlockedTiles.empty()) play.PickTile(play.arrayUnlockedTiles.front());
        play.UndoOneTile();
        if (RTTileShuffle::HasSomethingToShuffle(copy)) {
            RTTileShuffle shuffle(play);
            shuffle.Run();
        }
    }
    return 0;
}
