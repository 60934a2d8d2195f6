#include "gameplay/ViewGameBoard.h"

#include "board_view/BoardViewBuilder.h"
#include "board_view/RTTileDataSource.h"
#include "board_view/RTTileMapDataSource.h"
#include "content/GlobalData.h"
#include "content/ResourceManager.h"
#include "engine/Node.h"
#include "gameplay/GameOnProgress.h"

namespace {
TileSprites Sprites() {
    return ResourceManager::instance ? ResourceManager::instance->arrayTiles : TileSprites{};
}
}  // namespace

std::unique_ptr<GameBoard> ViewGameBoard::Create(engine::Node* root) {
    return std::make_unique<ViewGameBoard>(BoardViewBuilder::Build(root));
}

engine::Node* ViewGameBoard::Root() { return dataSource_->GetNode(); }
engine::Node* ViewGameBoard::Bagged() { return dataSource_->bagged; }
void ViewGameBoard::SetLayerScale(float scale) { dataSource_->SetLayerScale(scale); }
float ViewGameBoard::LayerScale() const { return dataSource_->LayerScale(); }
void ViewGameBoard::Clean() { dataSource_->Clean(); }

void ViewGameBoard::LoadTileMap(GameOnProgress& record) {
    dataSource_->gameOnprogress = &record;
    if (record.rtTileMap) dataSource_->LoadTileMap(*record.rtTileMap, Sprites());
}

void ViewGameBoard::ApplyNewTileSet() { dataSource_->ApplyNewTileSet(Sprites()); }
RTTileMap* ViewGameBoard::Map() { return dataSource_->rtTileMap; }
uint64_t ViewGameBoard::Generation() const { return dataSource_->Generation(); }

RTTileMove ViewGameBoard::OnUserClickOnTile(const RTTilePtr& tile) {
    RTTileDataSource* view = dataSource_->ViewOf(tile.get());
    return view ? dataSource_->OnUserClickOnTile(view) : RTTileMove{};
}

void ViewGameBoard::UndoOneTile(std::function<void(bool)> done) { dataSource_->UndoOneTile(std::move(done)); }

std::vector<RTTilePtr> ViewGameBoard::HintAvailable() {
    std::vector<RTTilePtr> tiles;
    for (RTTileDataSource* view : dataSource_->HintAvailable()) tiles.push_back(view->tileData);
    return tiles;
}

void ViewGameBoard::ClickTiles(std::vector<RTTilePtr> tiles, Done done) {
    std::vector<RTTileDataSource*> views;
    for (const auto& tile : tiles) {
        if (RTTileDataSource* view = dataSource_->ViewOf(tile.get())) views.push_back(view);
    }
    dataSource_->ClickTiles(std::move(views), std::move(done));
}

void ViewGameBoard::ShuffleTiles(Done done) {
    dataSource_->ShuffleTiles(Sprites(), std::move(done), GlobalData::FairDealsEnabled());
}

namespace {
RTTileDataSource* ViewAt(const engine::NodeRef& ref) {
    engine::Node* node = ref.Get();
    return node && !node->IsDestroyed() ? node->GetComponent<RTTileDataSource>() : nullptr;
}
}  // namespace

void ViewGameBoard::ShowHover(const RTTilePtr& tile) {
    RTTileDataSource* view = tile ? dataSource_->ViewOf(tile.get()) : nullptr;
    RTTileDataSource* was = ViewAt(hovered_);
    if (was == view) return;
    if (was) was->Lift(false);
    hovered_ = view ? view->GetNode()->Ref() : engine::NodeRef();
    if (view) view->Lift(true);
}

void ViewGameBoard::ShowFocus(const RTTilePtr& tile) {
    RTTileDataSource* view = tile ? dataSource_->ViewOf(tile.get()) : nullptr;
    RTTileDataSource* was = ViewAt(focused_);
    if (was == view) {
        if (view) view->SetFocused(true);
        return;
    }
    if (was) was->SetFocused(false);
    focused_ = view ? view->GetNode()->Ref() : engine::NodeRef();
    if (view) view->SetFocused(true);
}
