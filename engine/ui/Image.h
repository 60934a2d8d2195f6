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
    // The most screen pixels per picture pixel any part of it is drawn at when a canvas unit
    // covers pixelsPerUnit screen pixels (as drawing reports it, a nine-slice's stretched
    // middle included); 0 without a picture or a size.
    float DrawnScaleAt(float pixelsPerUnit) const;

    void Draw(const UiDrawContext& context) override;

  private:
    // The rectangle the picture fills within local (kept to its aspect when asked).
    engine::Rect ShownRect(engine::Rect local, const Texture& shown) const;
};

}  // namespace engine
