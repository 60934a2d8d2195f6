/*
 * Carries out the game's board requests on the tile views built by BoardViewBuilder. Most calls go
 * straight to dataSource_, with the current tile pictures added where they are needed. Hover,
 * focus and loss marks are kept here as node references rather than pointers, because the nodes
 * can be destroyed between calls.
 */
#include "gameplay/ViewGameBoard.h"

#include "board_view/BoardViewBuilder.h"
#include "board_view/RTBaggedDataSource.h"
#include "board_view/RTTileDataSource.h"
#include "board_view/RTTileMapDataSource.h"
#include "content/ResourceManager.h"
#include "engine/Node.h"
#include "gameplay/LossMarks.h"

namespace {
// Looked up afresh on each call, so a changed tile set is picked up; without a ResourceManager the
// set is a default one.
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
void ViewGameBoard::Clean() {
    // Two null tiles remove the marks, which is done while the views they were placed on still
    // exist.
    ShowLossMarks(nullptr, nullptr);
    dataSource_->Clean();
}

void ViewGameBoard::LoadTileMap(RTBoardInPlay& play) { dataSource_->LoadTileMap(play, Sprites()); }

void ViewGameBoard::ApplyNewTileSet() { dataSource_->ApplyNewTileSet(Sprites()); }
RTTileMap* ViewGameBoard::Map() { return dataSource_->rtTileMap; }
uint64_t ViewGameBoard::Generation() const { return dataSource_->Generation(); }

void ViewGameBoard::Show(const RTTileMove& move, Done landed) {
    // The flag the data source passes is dropped, so landed runs whichever value it has; an empty
    // landed is allowed.
    dataSource_->Show(move, [landed = std::move(landed)](bool) {
        if (landed) landed();
    });
}

void ViewGameBoard::SetOnMatchPop(Done onPop) {
    // Replaces the earlier callback, and does nothing when the board has no tray view.
    if (RTBaggedDataSource* tray = dataSource_->BaggedView()) tray->onMatchPop = std::move(onPop);
}

void ViewGameBoard::ShowAtOnce(const RTTileMove& move) { dataSource_->ShowAtOnce(move); }

void ViewGameBoard::ShowNewPictures(const std::vector<RTTilePtr>& tiles) {
    dataSource_->ShowPictures(tiles, Sprites());
}

namespace {
// Turns a remembered reference back into a view, or null once its node is gone or marked
// destroyed, so callers never lower or unfocus a dead tile.
RTTileDataSource* ViewAt(const engine::NodeRef& ref) {
    engine::Node* node = ref.Get();
    return node && !node->IsDestroyed() ? node->GetComponent<RTTileDataSource>() : nullptr;
}
}  // namespace

void ViewGameBoard::ShowHover(const RTTilePtr& tile) {
    RTTileDataSource* view = tile ? dataSource_->ViewOf(tile.get()) : nullptr;
    RTTileDataSource* was = ViewAt(hovered_);
    // Staying on the same tile changes nothing, so Lift is not repeated. A null tile gives a null
    // view, which lowers the old tile and clears the reference.
    if (was == view) return;
    if (was) was->Lift(false);
    hovered_ = view ? view->GetNode()->Ref() : engine::NodeRef();
    if (view) view->Lift(true);
}

void ViewGameBoard::ShowFocus(const RTTilePtr& tile) {
    RTTileDataSource* view = tile ? dataSource_->ViewOf(tile.get()) : nullptr;
    RTTileDataSource* was = ViewAt(focused_);
    if (was == view) {
        // Unlike hover, focus is set again on the same tile, which restores it if the view has
        // lost it since.
        if (view) view->SetFocused(true);
        return;
    }
    if (was) was->SetFocused(false);
    focused_ = view ? view->GetNode()->Ref() : engine::NodeRef();
    if (view) view->SetFocused(true);
}

void ViewGameBoard::ShowLossMarks(const RTTilePtr& lost, const RTTilePtr& winning) {
    // The old marks go first, so a new call replaces them rather than adding to them.
    if (engine::Node* was = lossMarks_.Get()) was->Destroy();
    lossMarks_ = engine::NodeRef();
    std::vector<LossMarks::Mark> marks;
    if (RTTileDataSource* view = lost ? dataSource_->ViewOf(lost.get()) : nullptr)
        marks.push_back({view, LossMarks::Kind::Lost});
    if (RTTileDataSource* view = winning ? dataSource_->ViewOf(winning.get()) : nullptr)
        marks.push_back({view, LossMarks::Kind::Winning});
    // A tile that is null or has no view adds no mark; with neither left, the call has only
    // cleared the old ones.
    if (marks.empty()) return;
    if (engine::Node* holder = LossMarks::Show(Root(), marks)) lossMarks_ = holder->Ref();
}
