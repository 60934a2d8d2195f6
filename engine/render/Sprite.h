#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Texture;

// A picture on a world node, centred on the node by its pivot. Drawn through the
// cameras by sorting layer, then order in layer, then hierarchy order.
class Sprite : public Component {
  public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<Texture> picture) : texture(std::move(picture)) {}

    std::shared_ptr<Texture> texture;
    // Tint and alpha, multiplied into the picture.
    Color color;
    // World size; 0 × 0 means the picture's pixels / pixelsPerUnit.
    Vector2 size{0, 0};
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};
    int orderInLayer = 0;
    bool flipX = false;
    bool flipY = false;
    // Left, bottom, right, top in texture pixels: drawn as a nine-slice panel of
    // `size` (borders at 1 / pixelsPerUnit units per pixel); all 0 stretches.
    float border[4] = {0, 0, 0, 0};

    void SetBorder(float left, float bottom, float right, float top) {
        border[0] = left, border[1] = bottom, border[2] = right, border[3] = top;
    }

    // Loads the picture by resource name (a placeholder when it is missing).
    void SetPicture(const std::string& resourceName);

    // An unknown name logs one line and keeps "Default".
    void SetSortingLayer(const std::string& name);
    void SetSortingLayerID(int id);
    int SortingLayerID() const { return sortingLayer_; }
    const std::string& SortingLayerName() const;

    // The drawn size in the node's local units.
    Vector2 DrawSize() const;

  private:
    int sortingLayer_ = 0;
};

}  // namespace engine
