/*
 * Stores a sprite's layer as an ID, so its name follows whatever list SortingLayers holds when
 * asked, and works out its drawn size.
 */
#include "engine/render/Sprite.h"

#include "engine/Log.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"

namespace engine {

void Sprite::SetPicture(const std::string& resourceName) { texture = Texture::Load(resourceName); }

void Sprite::SetSortingLayer(const std::string& name) {
    const int id = SortingLayers::IdOf(name);
    if (id < 0) {
        Log::Write("Unknown sorting layer \"" + name + "\": using Default");
        sortingLayer_ = SortingLayers::IdOf(SortingLayers::DEFAULT);
        return;
    }
    sortingLayer_ = id;
}

// The trip through the name turns an unknown ID into that of "Default", so a bad one is not
// stored.
void Sprite::SetSortingLayerID(int id) { sortingLayer_ = SortingLayers::IdOf(SortingLayers::NameOf(id)); }

const std::string& Sprite::SortingLayerName() const { return SortingLayers::NameOf(sortingLayer_); }

Vector2 Sprite::DrawSize() const {
    // One side above 0 is enough: 2 × 0 is returned as it stands, not filled in from the picture.
    if (size.x > 0 || size.y > 0) return size;
    if (!texture || pixelsPerUnit <= 0) return {0, 0};
    return {static_cast<float>(texture->Width()) / pixelsPerUnit,
            static_cast<float>(texture->Height()) / pixelsPerUnit};
}

}  // namespace engine
