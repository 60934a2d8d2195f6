/*
 * Writes a lost game's moves as JSON text and reads them back, with the AfterJsonRead checks
 * throwing on a trail that could not be replayed.
 */
#include "progress/LossTrail.h"

#include "board/MapDimension.h"
#include "content/Constant.h"
#include "content/LocalArchive.h"

void LossMove::AfterJsonRead() const {
    // Exactly one kind must be set: an undo that also names a layer adds up to 2 and is refused,
    // as is an entry with none.
    const int kinds = (undo ? 1 : 0) + (board ? 1 : 0) + (layerIndex >= 0 ? 1 : 0);
    if (kinds != 1) throw JsonError("a move is one of a pick, an undo or a board");
    // Cells are numbered through the whole square grid, so the highest valid index is GridSize *
    // GridSize - 1.
    if (layerIndex >= 0 && (cellIndex < 0 || cellIndex >= MapDimension::GridSize * MapDimension::GridSize))
        throw JsonError("cellIndex", "not a cell of the grid: " + std::to_string(cellIndex));
    if (board) {
        std::vector<std::string> problems = board->Validate();
        if (!problems.empty()) throw JsonError("board", "not a playable board: " + problems.front());
    }
}

void LossTrail::AfterJsonRead() const {
    // Tested first because Validate is called through this pointer.
    if (!start) throw JsonError("start", "missing");
    std::vector<std::string> problems = start->Validate();
    if (!problems.empty()) throw JsonError("start", "not a playable board: " + problems.front());
    // The same limit as in GameSession::Note, so a trail of exactly MAX_MOVES entries can still be
    // read back.
    if (arrayMoves.size() > MAX_MOVES)
        throw JsonError("arrayMoves", std::to_string(arrayMoves.size()) + " moves, more than a game makes");
}

bool LossTrail::Save() const { return LocalArchive::WriteText(Constant::LOCAL_LAST_LOSS_FILE, ToJsonText()); }

std::unique_ptr<LossTrail> LossTrail::Load() {
    return LoadPath(LocalArchive::PathOf(Constant::LOCAL_LAST_LOSS_FILE));
}

std::unique_ptr<LossTrail> LossTrail::LoadPath(const std::string& path) {
    return LocalArchive::LoadPath<LossTrail>(path, LocalArchive::OnDamage::Drop);
}

std::string LossTrail::ToJsonText() const { return JsonRecord::ToJsonText(*this); }

std::optional<LossTrail> LossTrail::FromJsonText(std::string_view text, std::string* error) {
    return JsonRecord::FromJsonText<LossTrail>(text, error);
}
