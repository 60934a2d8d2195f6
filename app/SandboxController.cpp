/*
 * Deals the stacked board and turns taps and booster presses into moves on it. Attach must come
 * first, since it stores the views and loads the board that every handler works on. A press is
 * converted to board space, then either picked into the tray or answered with a shake. The picks
 * and the hint both end by testing whether board and tray are empty, and the win popup waits until
 * the board's animations have settled. The tile model and the sprite list are shared by dealing,
 * picking and shuffling.
 */
#include "app/SandboxController.h"

#include <algorithm>
#include <optional>

#include "board/CellLayer.h"
#include "board/CellUtil.h"
#include "board/TileMap.h"
#include "board_view/RTBaggedDataSource.h"
#include "board_view/RTLayerDataSource.h"
#include "board_view/RTTileDataSource.h"
#include "board_view/RTTileMapDataSource.h"
#include "core/Util.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerEvent.h"

using namespace engine;

namespace {
constexpr const char* FRUITS[] = {"tiles/fruits/00_apple",      "tiles/fruits/01_banana",
                                  "tiles/fruits/02_grapes",     "tiles/fruits/03_watermelon",
                                  "tiles/fruits/04_orange",     "tiles/fruits/05_lemon",
                                  "tiles/fruits/07_strawberry", "tiles/fruits/08_cherries"};
// Must equal the number of names in FRUITS: the dealt keys run from 0 to FRUIT_COUNT - 1, and
// sprites_ gets one entry per name.
constexpr int FRUIT_COUNT = 8;
// Where the map's middle and the tray sit in the world, under the top bar and over the boosters.
constexpr Vector2 MAP_CENTRE{0, 1.3f};
constexpr float TRAY_Y = -4.35f;
}  // namespace

void SandboxController::Attach(SandboxWorld world, SandboxHud hud, SandboxRewardPopup* popup) {
    world_ = world;
    hud_ = hud;
    popup_ = popup;
    DealBoard();
}

void SandboxController::DealBoard() {
    // Three layers of 6 x 5, 5 x 4 and 4 x 3 tiles, each half a tile in from the one below.
    struct LayerShape {
        int cols, rows;
    };
    const LayerShape shapes[] = {{6, 5}, {5, 4}, {4, 3}};
    TileMap map;
    map.totalArt = FRUIT_COUNT;
    for (int layer = 0; layer < 3; ++layer) {
        CellLayer cells(layer);
        for (int row = 0; row < shapes[layer].rows; ++row) {
            for (int col = 0; col < shapes[layer].cols; ++col) {
                // Cells count in half tiles, so a step of 2 is one tile and adding the layer
                // shifts by half a tile. Rows run 8 to 16 on layer 0, 9 to 15 on layer 1 and 10 to
                // 14 on layer 2. A cell for which NewTile gives nothing is left out.
                if (auto tile = cells.NewTile(8 + layer + row * 2, 8 + layer + col * 2))
                    cells.arrayTile.push_back(*tile);
            }
        }
        // The count is taken before cells is moved into the map, since its array can't be relied
        // on afterwards.
        map.totalTile += static_cast<int32_t>(cells.arrayTile.size());
        map.AppendLayer(std::move(cells));
    }
    tileMap_ = RTTileMap::CreateFromTileMap(map);
    // Pictures come in threes so the board can be cleared; the shared generator deals them.
    std::vector<RTTilePtr> tiles = tileMap_.FlatTileMap();
    std::vector<int> keys;
    for (size_t i = 0; i < tiles.size(); ++i) keys.push_back(static_cast<int>(i / 3) % FRUIT_COUNT);
    Util::Shuffle(keys);
    // The keys are written before LoadTileMap, so the views are loaded with the dealt pictures.
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->textureKey = keys[i];

    sprites_.clear();
    for (const char* name : FRUITS) sprites_.push_back(Texture::Load(name));
    world_.board->LoadTileMap(tileMap_, sprites_);

    const RectF rect = tileMap_.GetRect();
    const Vector2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
    Node* boardNode = world_.board->GetNode();
    // Shifts the board so the middle of its tiles lands on MAP_CENTRE. A middle of (2, 1) gives a
    // position of (-2, 0.3).
    boardNode->localPosition = MAP_CENTRE - middle;
    // The tray is placed in world units once the board has moved, so its position doesn't depend
    // on the size of the layers.
    world_.board->bagged->SetWorldPosition({MAP_CENTRE.x, TRAY_Y});
    // The sparkle is a child of the board node, so it takes the middle in board coordinates,
    // without the shift.
    if (world_.sparkle) world_.sparkle->GetNode()->localPosition = middle;
}

// Replaces the "0" the badges are built with by the starting counts.
void SandboxController::Start() { hud_.ShowBoosters(boosters_); }

// The size is half the view's height. At an aspect of 0.5 it becomes 5 / 0.5 = 10, which makes the
// view 10 units wide; at 0.6 the quotient is about 8.3 and 9 wins. Setting it every frame follows
// a resized window.
void SandboxController::Update() {
    // 18 units of height, widened on narrow screens so the tray's 10 units always fit.
    world_.camera->orthographicSize = std::max(9.0f, 5.0f / world_.camera->Aspect());
}

RTTileDataSource* SandboxController::TileUnder(Vector2 local) const {
    const std::optional<int32_t> cell = CellUtil::CellAtPoint(Vector2F{local.x, local.y});
    if (!cell) return nullptr;
    // Layers were appended from the bottom up, so going backwards finds the top tile first.
    for (auto layer = tileMap_.arrayLayers.rbegin(); layer != tileMap_.arrayLayers.rend(); ++layer) {
        if (RTLayerDataSource* view = world_.board->SearchLayerWithIndex(layer->layerIndex)) {
            if (RTTileDataSource* tile = view->SearchTileDataSource(*cell)) return tile;
        }
    }
    return nullptr;
}

void SandboxController::OnBoardPressed(const PointerEvent& event) {
    const Vector2 local =
        world_.board->GetNode()->InverseTransformPoint(world_.camera->ScreenToWorld(event.position));
    // Free tiles are tried first, so TileUnder is left with covered ones. A press that hits
    // neither does nothing.
    if (RTTileDataSource* free = world_.board->SearchUnlockedTileAt(local)) {
        Pick(free);
    } else if (RTTileDataSource* covered = TileUnder(local)) {
        // A covered tile gives a small shake instead of moving.
        covered->Shake();
    }
}

void SandboxController::Pick(RTTileDataSource* view) {
    if (world_.board->BaggedView()->GetFreeSpace() <= 0) {
        hud_.SetMessage("The tray is full: undo a tile");
        return;
    }
    world_.board->OnUserClickOnTile(view);
    // This reads the model straight after the click, while views may still be moving. The flag is
    // never cleared, so the win routine starts at most once per controller.
    if (!waitingForWin_ && tileMap_.FlatTileMap().empty() && tileMap_.IsBaggedEmpty()) {
        waitingForWin_ = true;
        StartRoutine(AsyncOpenWhenCleared());
    }
}

Routine SandboxController::AsyncOpenWhenCleared() {
    RTTileMapDataSource* board = world_.board;
    // Captures only the board pointer, and the lambda lives in the routine's frame while it is
    // suspended.
    auto settled = [board] { return !board->IsAnimating(); };
    co_await WaitUntil(settled);
    popup_->Open();
}

void SandboxController::OnButtonUndoClicked() {
    // Both checks come before the count drops, so an undo with an empty tray costs nothing.
    if (boosters_[UNDO] == 0 || world_.board->BaggedView()->IsEmpty()) return;
    --boosters_[UNDO];
    hud_.ShowBoosters(boosters_);
    world_.board->UndoOneTile(nullptr);
}

void SandboxController::OnButtonHintClicked() {
    if (boosters_[HINT] == 0) return;
    std::vector<RTTileDataSource*> plan = world_.board->HintAvailable();
    if (plan.empty()) {
        hud_.SetMessage("Oops... No match found!");
        return;
    }
    // Charged only once a plan exists, so a failed search keeps the hint.
    --boosters_[HINT];
    hud_.ShowBoosters(boosters_);
    world_.board->ClickTiles(plan, [this] {
        // The hint's clicks don't pass through Pick, so the win test is repeated here.
        if (!waitingForWin_ && tileMap_.FlatTileMap().empty() && tileMap_.IsBaggedEmpty()) {
            waitingForWin_ = true;
            StartRoutine(AsyncOpenWhenCleared());
        }
    });
}

void SandboxController::OnButtonShuffleClicked() {
    if (boosters_[SHUFFLE] == 0 || tileMap_.FlatTileMap().empty()) return;
    --boosters_[SHUFFLE];
    hud_.ShowBoosters(boosters_);
    RTTileMapDataSource* board = world_.board;
    ParticleEmitter* sparkle = world_.sparkle;
    board->ShuffleTiles(sprites_, [board, sparkle] {
        // The new pictures pop in with a sparkle.
        for (RTTileDataSource* view : board->FlatTileMap()) {
            Node* node = view->GetNode();
            // Starting slightly small gives the tween something to grow from, and OutBack
            // overshoots full size before settling.
            node->localScale = {0.8f, 0.8f};
            Tween::Scale(node, {1, 1}, 0.25f, Ease::OutBack);
        }
        if (sparkle) sparkle->Play();
    });
}

void SandboxController::OnButtonSettingsClicked() { popup_->Open(); }

void SandboxController::OnButtonContinueClicked() { popup_->Dismiss(); }
