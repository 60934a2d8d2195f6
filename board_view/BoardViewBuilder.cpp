/*
 * Assembles the node tree of a board: layer nodes that know how to make their tiles, and a tray
 * with its bar and slots. Build hands the layers and the tray to the controller it returns, but
 * creates no tiles itself. Tile nodes come from the TileTemplate function stored in each layer,
 * which also connects the sprites to the tile's view.
 */
#include "board_view/BoardViewBuilder.h"

#include <memory>
#include <string>

#include "board/MapDimension.h"
#include "board/RTBaggedTiles.h"
#include "board_view/ContrastChoice.h"
#include "board_view/RTBaggedDataSource.h"
#include "board_view/RTLayerDataSource.h"
#include "board_view/RTTileDataSource.h"
#include "board_view/RTTileMapDataSource.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {
// The face is drawn a little lower than the tile's centre: its bottom edge is the tile's thickness.
constexpr Vector2 FACE_SIZE{1.40f, 1.52f};
constexpr Vector2 FACE_OFFSET{0.0f, -0.06f};
constexpr Vector2 PICTURE_SIZE{1.0f, 1.0f};
constexpr Vector2 PICTURE_OFFSET{0.0f, 0.02f};

// A null picture leaves the sprite without one, as for the tile's Picture child, which the view
// reaches through mainSprite.
Sprite* AddSprite(Node* parent, const char* name, const char* picture, Vector2 size, Vector2 offset,
                  const std::string& sortingLayer) {
    Node* child = parent->CreateChild(name);
    child->localPosition = offset;
    auto* sprite = child->AddComponent<Sprite>();
    if (picture != nullptr) sprite->SetPicture(picture);
    sprite->size = size;
    sprite->SetSortingLayer(sortingLayer);
    return sprite;
}
}  // namespace

Template BoardViewBuilder::TileTemplate(int layerIndex) {
    // The index is captured by value, so the function can outlive this call; nodes are made when
    // it is run.
    return [layerIndex] {
        auto node = std::make_unique<Node>("Tile");
        const std::string sorting = SortingLayers::BoardLayer(layerIndex);
        AddSprite(node.get(), "Face", "ui/tile_face", FACE_SIZE, FACE_OFFSET, sorting);
        Sprite* picture = AddSprite(node.get(), "Picture", nullptr, PICTURE_SIZE, PICTURE_OFFSET, sorting);
        Sprite* shade = AddSprite(node.get(), "Shade", "ui/tile_shade", FACE_SIZE, FACE_OFFSET, sorting);
        shade->color = ContrastChoice::SHADE_COLOR;
        // Read whenever a tile is made, so tiles made after a change of the contrast choice take
        // the new strength.
        shade->color.a = ContrastChoice::ShadeAlpha();
        auto* view = node->AddComponent<RTTileDataSource>();
        view->mainSprite = picture;
        view->overlaySprite = shade;
        return node;
    };
}

RTTileMapDataSource* BoardViewBuilder::Build(Node* parent, int layerViews) {
    Node* board = parent->CreateChild("Board");
    auto* controller = board->AddComponent<RTTileMapDataSource>();
    for (int i = 0; i < layerViews; ++i) {
        Node* layerNode = board->CreateChild("Layer" + std::to_string(i));
        auto* layer = layerNode->AddComponent<RTLayerDataSource>();
        layer->tileClone = TileTemplate(i);
        // Appended in step with the loop, so entry i of arrayLayers is the view of layer i.
        controller->arrayLayers.push_back(layer);
    }

    Node* tray = board->CreateChild("Bagged");
    auto* trayView = tray->AddComponent<RTBaggedDataSource>();
    // Has to be set before the slots are made, because GetLocalPositionForIndex centres the row on
    // this count.
    trayView->maxItemInBagged = RTBaggedTiles::MAX_BAGGED_TILES;
    Sprite* bar = AddSprite(tray, "Bar", "ui/tray", {9.5f, 1.62f}, {0.0f, -0.04f}, SortingLayers::DEFAULT);
    bar->orderInLayer = 0;
    for (int i = 0; i < trayView->maxItemInBagged; ++i) {
        Sprite* slot = AddSprite(tray, "Slot", "ui/tray_slot", {1.2f, 1.2f},
                                 trayView->GetLocalPositionForIndex(i), SortingLayers::DEFAULT);
        slot->orderInLayer = 1;
        // The tint is read once here; slots already built do not follow a later change of the
        // choice.
        slot->color = ContrastChoice::SlotTint();
    }
    controller->bagged = tray;
    controller->offsetToBagged = 2;
    return controller;
}
