#include "gameplay/ModelGameBoard.h"

#include "board/MapDimension.h"
#include "board/RTTileShuffle.h"
#include "content/GlobalData.h"
#include "engine/Tween.h"
#include "gameplay/GameOnProgress.h"

engine::Vector2 GameBoard::ConvertToTileIndex(engine::Vector2 p) {
    return {std::floor((MapDimension::HalfSize + p.x) / MapDimension::CellSize),
            std::floor((MapDimension::HalfSize - p.y) / MapDimension::CellSize)};
}

void ModelGameBoard::NextFrame(std::function<void()> action) {
    // A zero delay ends on the next frame: callers see their callback after the call returns,
    // as with the animated board.
    engine::Tween::Delay(root_, 0, std::move(action));
}

void ModelGameBoard::Clean() {
    // The record may be on its way out: only the board's own state goes.
    play_.reset();
    record_ = nullptr;
    ++generation_;
}

void ModelGameBoard::LoadTileMap(GameOnProgress& record) {
    record_ = &record;
    play_ = record.rtTileMap ? std::make_unique<RTBoardInPlay>(*record.rtTileMap) : nullptr;
    if (play_) play_->ReloadUnlockedTiles();
    ++generation_;
}

RTTileMap* ModelGameBoard::Map() { return play_ ? &play_->Board() : nullptr; }

RTTileMove ModelGameBoard::OnUserClickOnTile(const RTTilePtr& tile) {
    return play_ ? play_->PickTile(tile) : RTTileMove{};
}

void ModelGameBoard::UndoOneTile(std::function<void(bool)> done) {
    const bool undone = play_ && static_cast<bool>(play_->UndoOneTile());
    if (!undone) {
        done(false);
        return;
    }
    NextFrame([done] { done(true); });
}

std::vector<RTTilePtr> ModelGameBoard::HintAvailable() {
    return play_ ? play_->HintAvailable() : std::vector<RTTilePtr>{};
}

void ModelGameBoard::ClickTiles(std::vector<RTTilePtr> tiles, Done done) {
    if (tiles.empty()) return;
    for (const auto& tile : tiles) OnUserClickOnTile(tile);
    NextFrame(std::move(done));
}

void ModelGameBoard::ShuffleTiles(Done done) {
    if (play_) RTTileShuffle(*play_, GlobalData::FairDealsEnabled()).Run();
    NextFrame(std::move(done));
}
