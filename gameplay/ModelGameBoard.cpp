#include "gameplay/ModelGameBoard.h"

#include "board/RTBoardInPlay.h"
#include "engine/Tween.h"

void ModelGameBoard::Clean() {
    play_ = nullptr;
    ++generation_;
}

void ModelGameBoard::LoadTileMap(RTBoardInPlay& play) {
    play_ = &play;
    ++generation_;
}

RTTileMap* ModelGameBoard::Map() { return play_ ? &play_->Board() : nullptr; }

void ModelGameBoard::Show(const RTTileMove&, Done landed) {
    // A zero delay ends on the next frame: callers see their callback after the call returns,
    // as with the animated board.
    if (landed) engine::Tween::Delay(root_, 0, std::move(landed));
}
