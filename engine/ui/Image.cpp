/*
 * Draws a picture or flat colour into its node's rectangle, and reports how far the picture is
 * magnified there. The setters only store values, and each Draw reads them afresh together with
 * the node's rectangle. Draw and DrawnScaleAt both pass that rectangle through ShownRect first, so
 * the reported scale belongs to the area really drawn.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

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

// Tries the full width first and falls back to the full height when that is too tall, keeping the
// centre. A 200 × 100 picture in a 100 × 100 rectangle becomes 100 × 50, moved up by 25.
engine::Rect Image::ShownRect(engine::Rect local, const Texture& shown) const {
    if (preserveAspect && shown.Width() > 0 && shown.Height() > 0) {
        const float aspect = static_cast<float>(shown.Width()) / static_cast<float>(shown.Height());
        const Vector2 centre = local.Center();
        float w = local.width, h = local.width / aspect;
        if (h > local.height) h = local.height, w = local.height * aspect;
        local = engine::Rect(centre.x - w / 2, centre.y - h / 2, w, h);
    }
    return local;
}

float Image::DrawnScaleAt(float pixelsPerUnit) const {
    RectTransform* rt = Rect();
    if (!rt || !texture || texture->Width() <= 0 || texture->Height() <= 0) return 0;
    const engine::Rect local = ShownRect(rt->LocalRect(), *texture);
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    const float w = std::fabs(local.width), h = std::fabs(local.height);
    // Unsliced, the more stretched axis decides: 100 × 50 pixels over 200 × 200 units gives max(2,
    // 4) = 4 before pixelsPerUnit.
    if (border[0] <= 0 && border[1] <= 0 && border[2] <= 0 && border[3] <= 0)
        return std::max(w / tw, h / th) * pixelsPerUnit;
    // The slices as Painter::DrawSliced lays them out: borders at borderScale (squeezed when
    // the rectangle is smaller than they are), the middle stretched over the rest. Only the
    // borders' thickness counts: the middle and the edges' length are even and lose nothing.
    float lw = border[0] * borderScale, bw = border[1] * borderScale;
    float rw = border[2] * borderScale, tw2 = border[3] * borderScale;
    // Borders of 30 and 30 in a width of 40 give 40 / 60, so each is drawn 20 wide.
    const float fx = lw + rw > w && lw + rw > 0 ? w / (lw + rw) : 1;
    const float fy = bw + tw2 > h && bw + tw2 > 0 ? h / (bw + tw2) : 1;
    float most = 0;
    auto slice = [&](float drawn, float picture) {
        if (drawn > 0 && picture > 0) most = std::max(most, drawn / picture);
    };
    slice(lw * fx, border[0]);
    slice(rw * fx, border[2]);
    slice(bw * fy, border[1]);
    slice(tw2 * fy, border[3]);
    return most * pixelsPerUnit;
}

void Image::Draw(const UiDrawContext& context) {
    RectTransform* rt = Rect();
    if (!rt) return;
    Graphics* g = Graphics::Current();
    // Without a picture the white texture stands in, so the quad takes on the plain colour.
    std::shared_ptr<Texture> shown = texture ? texture : (g ? g->Textures().White() : nullptr);
    if (!shown) return;
    engine::Rect local = rt->LocalRect();
    const Color c = EffectiveColor(context.groupAlpha);
    local = ShownRect(local, *shown);
    // One positive border is enough to slice; this path returns before fillAmount is looked at.
    if (border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0) {
        Painter::DrawSliced(context.renderer, *shown, border, borderScale, local, context.toScreen, c);
        return;
    }
    engine::Rect source;
    // Source and target are cut by the same fraction, so the picture is cropped, not squashed: at
    // 0.25, a 200-pixel picture on 80 units shows 50 pixels on 20.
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
