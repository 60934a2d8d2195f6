#include "gameplay/LossMarks.h"

#include <string>

#include "board_view/RTTileDataSource.h"
#include "engine/Node.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// A warm red for the lost pick, the focus ring's gold for the winning one: apart in brightness
// too, not only in hue.
const Color LOST_RING{1.0f, 0.32f, 0.18f, 1};
const Color BADGE{0.86f, 0.16f, 0.12f, 1};

Sprite* Add(Node* parent, const std::string& name, const std::string& picture, Vector2 size, int order) {
    Node* node = parent->CreateChild(name);
    auto* sprite = node->AddComponent<Sprite>();
    sprite->SetPicture(picture);
    sprite->size = size;
    sprite->SetSortingLayer(RTTileDataSource::TOP_MOST_LAYER);
    sprite->orderInLayer = order;
    return sprite;
}

}  // namespace

Node* LossMarks::Show(Node* root, const std::vector<Mark>& marks) {
    if (!root) return nullptr;
    Node* holder = root->CreateChild("LossMarks");
    int order = 1000;
    for (const Mark& mark : marks) {
        if (!mark.tile || !mark.tile->GetNode()) continue;
        Node* tile = mark.tile->GetNode();
        // The face is the tile's first child; its size sets the marks'.
        Node* faceNode = tile->ChildCount() > 0 ? tile->Child(0) : tile;
        const Sprite* face = faceNode->GetComponent<Sprite>();
        const Vector2 scale = faceNode->WorldScale();
        const Vector2 held = holder->WorldScale();
        const Vector2 faceSize = face ? face->DrawSize() : Vector2{1.4f, 1.52f};
        const Vector2 size{faceSize.x * scale.x / held.x, faceSize.y * scale.y / held.y};

        const bool lost = mark.kind == Kind::Lost;
        Node* at = holder->CreateChild(lost ? "LostPick" : "WinningPick");
        at->SetWorldPosition(faceNode->WorldPosition());
        Sprite* ring =
            Add(at, "Ring", lost ? "ui/tile_glow" : "ui/tile_focus", {size.x * 1.1f, size.y * 1.1f}, order);
        if (lost) ring->color = LOST_RING;
        if (lost) {
            // A cross in a red disc on the tile's upper right corner.
            Sprite* badge = Add(at, "Badge", "ui/badge", {size.x * 0.5f, size.x * 0.5f}, order + 1);
            badge->GetNode()->localPosition = {size.x * 0.42f, size.y * 0.4f};
            badge->color = BADGE;
            Add(badge->GetNode(), "Cross", "ui/ic_close", {size.x * 0.3f, size.x * 0.3f}, order + 2);
        } else {
            // The hand from below, its finger on the tile's lower half.
            Sprite* hand = Add(at, "Hand", "ui/hand_pointer", {size.x * 0.75f, size.x * 0.9f}, order + 1);
            hand->GetNode()->localPosition = {size.x * 0.22f, -size.y * 0.55f};
        }
        order += 10;
    }
    return holder;
}
