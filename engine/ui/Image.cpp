#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetPicture(const std::string& resourceName) { texture = Texture::Load(resourceName); }

void Image::SetBorder(float left, float bottom, float right, float top) {
    border[0] = left, border[1] = bottom, border[2] = right, border[3] = top;
}

Vector2 Image::NativeSize() const {
    if (!texture) return {0, 0};
    return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

void Image::Draw(const UiDrawContext& context) {
    RectTransform* rt = Rect();
    if (!rt) return;
    Graphics* g = Graphics::Current();
    std::shared_ptr<Texture> shown = texture ? texture : (g ? g->Textures().White() : nullptr);
    if (!shown) return;
    engine::Rect local = rt->LocalRect();
    const Color c = EffectiveColor(context.groupAlpha);
    if (preserveAspect && shown->Width() > 0 && shown->Height() > 0) {
        const float aspect = static_cast<float>(shown->Width()) / static_cast<float>(shown->Height());
        const Vector2 centre = local.Center();
        float w = local.width, h = local.width / aspect;
        if (h > local.height) h = local.height, w = local.height * aspect;
        local = engine::Rect(centre.x - w / 2, centre.y - h / 2, w, h);
    }
    if (border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0) {
        Painter::DrawSliced(context.renderer, *shown, border, borderScale, local, context.toScreen, c);
        return;
    }
    engine::Rect source;
    if (fillAmount < 1) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        source =
            engine::Rect(0, 0, static_cast<float>(shown->Width()) * f, static_cast<float>(shown->Height()));
        local.width *= f;
    }
    Painter::DrawQuad(context.renderer, *shown, source, local, context.toScreen, c);
}

}  // namespace engine
