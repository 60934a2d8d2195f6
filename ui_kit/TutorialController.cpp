/*
 * Plays a small board by itself and shows it as a picture on a card. TutorialBuilder::Build
 * creates the board, the hand and a camera that renders to a texture. PrepareTutorial then deals a
 * fresh board, frames it and puts the hand on its first tile, after which StartPlayTutorial runs
 * the loop that moves the hand and clicks. StopTutorial ends the loop and switches the camera off,
 * so showing the tutorial again starts with PrepareTutorial.
 */
#include "ui_kit/TutorialController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/RTTileMap.h"
#include "board/TileDealer.h"
#include "board/TileMap.h"
#include "board_view/BoardViewBuilder.h"
#include "board_view/RTBaggedDataSource.h"
#include "board_view/RTTileDataSource.h"
#include "board_view/RTTileMapDataSource.h"
#include "content/TileSetDataList.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Routines.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "progress/GameOnProgress.h"

using namespace engine;

namespace {

// Half a cell right and down of the tile's centre: the hand's fingertip rests there.
constexpr Vector2 CURSOR_OFFSET{0.32f, -0.32f};

}  // namespace

// A separate child node owns the loop, so StopOwnedBy can end the tutorial's routines without
// touching others. It is made on first use.
Node* TutorialController::RoutineOwner() {
    if (!routineOwner_) routineOwner_ = GetNode()->CreateChild("Tutorial Routines");
    return routineOwner_;
}

// The child goes away with this node; clearing the pointer keeps a late StopTutorial from using
// it.
void TutorialController::OnDestroy() { routineOwner_ = nullptr; }

void TutorialController::ShuffleTiles(RTTileMap& board) {
    // The number of loaded pictures is passed along for the deal. A failed deal is only logged,
    // and the board is used as it is.
    if (!TileDealer::Deal(board, static_cast<int32_t>(arraySprites.size()))) {
        Log::Write("Oops... the tutorial board could not be dealt");
    }
}

Vector2 TutorialController::GetCursorPositionOnTile(const RTTileDataSource* tile) const {
    return tile->GetNode()->WorldPosition() + CURSOR_OFFSET;
}

int TutorialController::GetTotalRemainTiles() const {
    if (!tileMapDataSource || !tileMapDataSource->rtTileMap) return 0;
    return static_cast<int>(tileMapDataSource->rtTileMap->FlatTileMap().size());
}

bool TutorialController::PrepareTutorial() {
    if (!tileMapDataSource || !tileMapTransform) return false;
    if (tutCamera) {
        tutCamera->GetNode()->SetActive(true);
        // Made on the first showing, at the pixels the card takes on this screen: a menu or a
        // level that never shows the tutorial holds no picture for it.
        if (!tutCamera->targetTexture) {
            // Rounded up to whole pixels, 540.3 becoming 541, and at least 64 however small the
            // scale is.
            const int pixels = std::max(64, static_cast<int>(std::ceil(TARGET_SIZE * Canvas::ScaleFactor())));
            std::shared_ptr<Texture> target = tutCamera->CreateTarget(pixels, pixels);
            if (tutView) {
                tutView->texture = target;
                tutView->color.a = 1;
            }
        }
    }
    tileMapTransform->SetActive(true);
    // The view lets go of the old board here, before progress_ is replaced further down and the
    // old board is freed with it.
    tileMapDataSource->Clean();

    std::optional<std::string> text = Resources::LoadText("tutorial");
    std::string error;
    // Missing text and text that does not parse both end as an empty map; only the second can add
    // a reason to the log.
    std::optional<TileMap> map = text ? TileMap::FromJsonText(*text, &error) : std::nullopt;
    if (!map) {
        Log::Write("Oops... resource tutorial cannot be read" + (error.empty() ? "" : ": " + error));
        return false;
    }
    RTTileMap board = RTTileMap::CreateFromTileMap(*map);
    ShuffleTiles(board);

    // The tutorial's own record: never written to a file.
    auto progress = std::make_unique<GameOnProgress>(GameOnProgress::CreatePrepared(-1, -1, *map));
    // A match takes three tiles, so 36 tiles make 12 matches.
    progress->totalMatches = map->totalTile / 3;
    progress->rtTileMap = std::make_unique<RTTileMap>(std::move(board));
    tileMapDataSource->LoadTileMap(*progress->rtTileMap, arraySprites);
    // The board was put on the heap, so moving the record into progress_ leaves its address
    // unchanged for the view that was loaded from it.
    progress_ = std::move(progress);

    // The board and its tray centred on the tutorial camera, which frames them with a margin.
    const RectF content = tileMapDataSource->ContentRect();
    const Vector2 camera = tutCamera ? tutCamera->GetNode()->WorldPosition() : Vector2{0, 0};
    Node* boardNode = tileMapDataSource->GetNode();
    boardNode->localScale = {1, 1};
    boardNode->localPosition = {0, 0};
    // Moves the content's centre, not its origin, onto the camera. With the camera at (500, 500)
    // and content from (-3, -5) sized 6 by 8, the centre is (0, -1) and the board goes to (500,
    // 501).
    tileMapTransform->SetWorldPosition(
        {camera.x - (content.x + content.width * 0.5f), camera.y - (content.y + content.height * 0.5f)});
    if (tutCamera) {
        const float aspect = std::max(0.1f, tutCamera->Aspect());
        // The size is half the visible height, so half the width is divided by the aspect to
        // compare with it. Content 10 wide and 8 high at aspect 1 gives max(4, 5) * 1.08 = 5.4.
        // The lower bound on the aspect keeps the division away from zero.
        tutCamera->orthographicSize = std::max(content.height * 0.5f, content.width * 0.5f / aspect) * 1.08f;
    }

    std::optional<std::vector<RTTileDataSource*>> tiles = tileMapDataSource->CollectThreeMatchTiles();
    // A board with no match ready still counts as prepared; the hand just is not placed yet.
    if (!tiles || tiles->empty() || !cursor) return true;
    cursor->SetActive(true);
    cursor->SetWorldPosition(GetCursorPositionOnTile(tiles->front()));
    return true;
}

void TutorialController::StartPlayTutorial() {
    stopTutorial = false;
    // Ends a loop that is still running, so calling this twice does not leave two of them clicking
    // on one board.
    Routines::StopOwnedBy(RoutineOwner());
    Routines::Start(RecursivePlayTutorial(), RoutineOwner());
}

void TutorialController::StopTutorial() {
    // The flag ends the loop at its next check, should it still be resumed. The camera keeps its
    // texture, which the next PrepareTutorial reuses.
    stopTutorial = true;
    if (routineOwner_) Routines::StopOwnedBy(routineOwner_);
    if (cursor) Tween::KillAll(cursor);
    if (tutCamera) tutCamera->GetNode()->SetActive(false);
}

// Each round plays a ready match, or a single tile if there is none, or deals a new board when
// neither is possible. The tile pointers are held across waits, so nothing else may rebuild the
// board while this runs. The flag is checked after the longer waits because StopTutorial can be
// called during them.
Routine TutorialController::RecursivePlayTutorial() {
    while (!stopTutorial) {
        std::optional<std::vector<RTTileDataSource*>> ready = tileMapDataSource->CollectThreeMatchTiles();
        std::vector<RTTileDataSource*> tiles = ready ? *ready : std::vector<RTTileDataSource*>{};
        if (tiles.empty()) {
            RTBaggedDataSource* tray = tileMapDataSource->BaggedView();
            const int freeSlots = tray ? tray->GetFreeSpace() : 0;
            // With 4 free slots the single pick below still leaves 3, enough for a whole match;
            // with 3 it would not, so the board is dealt again. A missing tray counts as full.
            if (GetTotalRemainTiles() == 0 || freeSlots < 4) {
                co_await WaitSeconds(RELOAD_SECONDS);
                if (stopTutorial) co_return;
                PrepareTutorial();
                co_await WaitFrameDuration();
                // Starts over to collect tiles from the new board, as pointers into the old one
                // are no longer valid.
                continue;
            }
            RTTileDataSource* top = tileMapDataSource->GetTopMostTile();
            if (!top) co_return;
            tiles = {top};
        }
        if (!cursor) co_return;
        co_await Tween::Move(cursor, GetCursorPositionOnTile(tiles.front()), CURSOR_MOVE_SECONDS,
                             Ease::InSine);
        if (stopTutorial) co_return;
        // One match: each tile picked in turn, the hand moving on to the next.
        while (!tiles.empty()) {
            co_await WaitFrameDuration();
            RTTileDataSource* tile = tiles.front();
            // Taken off the list before the click, so the front is already the hand's next target
            // and the clicked tile is not touched again.
            tiles.erase(tiles.begin());
            tileMapDataSource->OnUserClickOnTile(tile);
            co_await WaitSeconds(PICK_PAUSE_SECONDS);
            if (stopTutorial) co_return;
            if (tiles.empty()) break;
            co_await Tween::Move(cursor, GetCursorPositionOnTile(tiles.front()), CURSOR_MOVE_SECONDS,
                                 Ease::InSine);
            if (stopTutorial) co_return;
        }
    }
}

TutorialController* TutorialBuilder::Build(Node* sceneRoot, Node* screen) {
    // Far from every other board, and drawn only by its own camera.
    Node* root = sceneRoot->CreateChild("Tutorial");
    // The camera and the board root are children of this node, so they move with it and
    // PrepareTutorial works from the camera's world position.
    root->localPosition = {500, 500};
    auto* tutorial = root->AddComponent<TutorialController>();

    Node* camNode = root->CreateChild("Tutorial Camera");
    auto* camera = camNode->AddComponent<Camera>();
    camera->backgroundColor = Color(0.99f, 0.94f, 0.86f, 1);
    camera->cullingRoot = root->Ref();
    tutorial->tutCamera = camera;
    // Off until PrepareTutorial, so it renders nothing while the card is hidden.
    camNode->SetActive(false);

    Node* boardRoot = root->CreateChild("Tutorial Board");
    tutorial->tileMapTransform = boardRoot;
    tutorial->tileMapDataSource = BoardViewBuilder::Build(boardRoot);

    Node* hand = root->CreateChild("Cursor");
    auto* sprite = hand->AddComponent<Sprite>();
    sprite->SetPicture("ui/hand_pointer");
    sprite->size = {1.5f, 1.8f};
    // The fingertip of the picture is its anchor.
    sprite->pivot = {0.375f, 0.92f};
    sprite->SetSortingLayer("TOP_MOST");
    sprite->orderInLayer = 100;
    hand->SetActive(false);
    tutorial->cursor = hand;

    // The tutorial's own pictures, whatever theme the player uses.
    if (std::optional<std::string> text = Resources::LoadText("tilesets/fruits")) {
        std::string error;
        if (std::optional<TileSetDataList> set = TileSetDataList::FromJsonText(*text, &error)) {
            // The order of the names in the set decides each picture's index in arraySprites.
            for (const std::string& name : set->tiles) tutorial->arraySprites.push_back(Texture::Load(name));
        } else {
            Log::Write("Oops... the tutorial's tile set does not parse: " + error);
        }
    }

    // Without a screen the tutorial still works; tutView stays null and PrepareTutorial skips it.
    if (screen) {
        Image* view = UiBuilder::AddImage(screen, "Tutorial View", "", {0.5f, 0.5f}, {0, 0},
                                          {TutorialController::TARGET_SIZE, TutorialController::TARGET_SIZE});
        // Clear until the camera has a picture to show (PrepareTutorial).
        view->color.a = 0;
        view->raycastTarget = false;
        tutorial->tutView = view;
    }
    return tutorial;
}
