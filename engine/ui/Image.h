#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A picture filling its rectangle, or a flat colour when it has none. With a
// border it is drawn as a nine-slice panel; with preserveAspect it fits inside the
// rectangle without stretching; fillAmount below 1 shows only its left part (bars).
// A camera's target texture can be shown like any picture.
class Image : public Graphic {
  public:
    Image() = default;
    explicit Image(std::shared_ptr<Texture> picture) : texture(std::move(picture)) {}

    std::shared_ptr<Texture> texture;
    // Left, bottom, right, top, in texture pixels; all 0 means no slicing.
    float border[4] = {0, 0, 0, 0};
    // Canvas units per texture pixel of the borders.
    float borderScale = 1;
    bool preserveAspect = false;
    float fillAmount = 1;

    void SetPicture(const std::string& resourceName);
    void SetBorder(float left, float bottom, float right, float top);
    // The picture's own size in canvas units (for laying out icons at their size).
    Vector2 NativeSize() const;

    void Draw(const UiDrawContext& context) override;
};

}  // namespace engine
