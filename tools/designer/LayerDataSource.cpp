#include "tools/designer/LayerDataSource.h"

#include "board/CellLayer.h"
#include "engine/Node.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// A touch smaller than the 1.28 pitch, so neighbouring tiles read as separate tiles.
constexpr float FACE_WIDTH = 1.22f;
// The face picture is 140 x 152: the tile and its bottom edge, whose centre sits 88 px up.
constexpr float FACE_HEIGHT = FACE_WIDTH * 152.0f / 140.0f;
constexpr float FACE_PIVOT_Y = 88.0f / 152.0f;

}  // namespace

void LayerDataSource::SpawNewTile(const TileData& tile) {
    RemoveTileAt(tile.cellIndex);
    Node* view = GetNode()->CreateChild("Tile");
    Vector3F centre = CellLayer::GetTilePosition(tile);
    view->localPosition = {centre.x, centre.y};
    const std::string sorting = SortingLayers::BoardLayer(layerIndex);

    auto* face = view->AddComponent<Sprite>();
    face->SetPicture("ui/tile_face");
    face->size = {FACE_WIDTH, FACE_HEIGHT};
    face->pivot = {0.5f, FACE_PIVOT_Y};
    face->SetSortingLayer(sorting);
    // Lower rows draw later so that a tile's edge tucks under the tile below it on screen.
    face->orderInLayer = tile.GetTilePosition().y;

    // Layers above the edited one show as outlines: their footprint without hiding what is
    // being drawn, and a stack of them never turns into a blot.
    Node* outline = view->CreateChild("Outline");
    auto* edge = outline->AddComponent<Sprite>();
    edge->SetPicture("ui/frame");
    edge->size = {FACE_WIDTH * 0.96f, FACE_WIDTH * 0.96f};
    edge->SetBorder(20, 20, 20, 20);
    edge->pixelsPerUnit = 100;
    edge->SetSortingLayer(sorting);
    edge->orderInLayer = 500;
    outline->SetActive(false);

    Node* mark = view->CreateChild("Mark");
    auto* frame = mark->AddComponent<Sprite>();
    frame->SetPicture("ui/frame");
    frame->size = {FACE_WIDTH, FACE_WIDTH};
    frame->pivot = {0.5f, 0.5f};
    frame->SetBorder(20, 20, 20, 20);
    frame->pixelsPerUnit = 100;
    frame->color = Color(1, 0.25f, 0.25f, 1);
    frame->SetSortingLayer(sorting);
    frame->orderInLayer = 1000;
    mark->SetActive(false);

    TileDataSource& source = keyValues[tile.cellIndex];
    source.tileView = view->Ref();
    source.tileData = tile;
    source.tileKey = tile.cellIndex;
    Paint(source);
}

bool LayerDataSource::RemoveTileAt(int32_t cellIndex) {
    auto it = keyValues.find(cellIndex);
    if (it == keyValues.end()) return false;
    if (Node* view = it->second.tileView.Get()) view->Destroy();
    keyValues.erase(it);
    return true;
}

void LayerDataSource::RemoveAll() {
    for (auto& [cell, source] : keyValues) {
        if (Node* view = source.tileView.Get()) view->Destroy();
    }
    keyValues.clear();
}

void LayerDataSource::SetLook(Look look) {
    if (look == look_) return;
    look_ = look;
    for (auto& [cell, source] : keyValues) Paint(source);
}

void LayerDataSource::SetMarked(const std::set<int32_t>& cells) {
    if (cells == marked_) return;
    marked_ = cells;
    for (auto& [cell, source] : keyValues) Paint(source);
}

void LayerDataSource::Paint(TileDataSource& source) const {
    Node* view = source.tileView.Get();
    if (view == nullptr) return;
    auto* face = view->GetComponent<Sprite>();
    Node* outline = view->FindChild("Outline");
    const bool above = look_ == Look::Above;
    if (face) {
        face->enabled = !above;
        // Darker below, so the layer being edited stands out on top of what it rests on.
        face->color = look_ == Look::Below ? Color(tint.r * 0.55f, tint.g * 0.55f, tint.b * 0.6f, 1) : tint;
    }
    if (outline) {
        outline->SetActive(above);
        if (auto* edge = outline->GetComponent<Sprite>()) edge->color = Color(tint.r, tint.g, tint.b, 0.7f);
    }
    if (Node* mark = view->FindChild("Mark")) mark->SetActive(marked_.count(source.tileKey) > 0);
}
