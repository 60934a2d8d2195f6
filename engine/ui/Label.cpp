#include "engine/ui/Label.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/TextSize.h"
#include "engine/render/FontCache.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Milliseconds of text rasterising one frame may spend; the first text of a frame is always done.
double textBudgetMs = 2.0;
double textSpentMs = 0;
bool textStarted = false;
}  // namespace

void Label::SetTextBudget(double ms) { textBudgetMs = ms; }

void Label::StartFrame() {
    textSpentMs = 0;
    textStarted = false;
}

Label::Label() { raycastTarget = false; }

TextStyle Label::Style() const {
    TextStyle style;
    style.font = font;
    style.fontSize = DrawnFontSize();
    style.lineSpacing = lineSpacing;
    if (wrap) {
        if (RectTransform* rt = Rect()) style.wrapWidth = rt->Width();
    }
    return style;
}

Vector2 Label::PreferredSize(const std::string& content) const {
    TextStyle style = Style();
    style.fontSize = fontSize * TextSize::Factor();
    return TextLayout::Measure(style, content);
}

float Label::DrawnFontSize() const {
    const float factor = TextSize::Factor();
    RectTransform* rt = Rect();
    if (factor == 1 || text.empty()) return fontSize;
    if (!rt) return fontSize * factor;
    Fit key{.text = text,
            .font = font,
            .fontSize = fontSize,
            .lineSpacing = lineSpacing,
            .factor = factor,
            .box = {rt->Width(), rt->Height()},
            .wrap = wrap,
            .outline = outlineWidth};
    key.drawn = fit_.drawn;
    if (key == fit_) return fit_.drawn;
    // The whole factor when the text fits its box so, else the largest of two steps down that
    // does, else the normal size (a text that already overflows keeps doing what it did).
    key.drawn = fontSize;
    const float steps[] = {factor, 1 + (factor - 1) * 2 / 3, 1 + (factor - 1) / 3};
    for (float step : steps) {
        TextStyle style{.font = font,
                        .fontSize = fontSize * step,
                        .lineSpacing = lineSpacing,
                        .wrapWidth = wrap ? key.box.x : 0};
        const Vector2 need = TextLayout::Measure(style, text);
        // One line's height is the font's whole ascent and descent, room for accents and tails
        // that the letters rarely fill: a single line may reach into its box's edge by that room.
        const bool single = need.y <= TextLayout::Measure(style, "A").y + 0.5f;
        const float height = single ? need.y * TextSize::SINGLE_LINE_INK : need.y;
        // An outline draws past the letters on every side.
        const float edge = 2 * std::max(outlineWidth, 0.0f);
        if (need.x + edge <= key.box.x + 0.5f && height + edge <= key.box.y + 0.5f) {
            key.drawn = fontSize * step;
            break;
        }
    }
    fit_ = key;
    return fit_.drawn;
}

std::string Label::KeyFor(float scale, Color color) const {
    const TextStyle style = Style();
    return text + '\x1f' + style.font + '\x1f' + std::to_string(style.fontSize) + '\x1f' +
           std::to_string(style.lineSpacing) + '\x1f' + std::to_string(style.wrapWidth) + '\x1f' +
           std::to_string(scale) + '\x1f' + std::to_string(color.r) + std::to_string(color.g) +
           std::to_string(color.b) + '\x1f' + std::to_string(outlineWidth) + std::to_string(outlineColor.r) +
           std::to_string(outlineColor.g) + std::to_string(outlineColor.b) + '\x1f' +
           std::to_string(static_cast<int>(alignment)) + '\x1f' +
           // Fonts that arrive after the start set again what was set without them.
           std::to_string(FontCache::Generation());
}

void Label::Rasterise(const std::string& key, float scale, Color color) {
    if (key == cachedKey_) return;
    Graphics* g = Graphics::Current();
    if (!g) return;
    // Stored before rendering, so a text that yields no surface is not tried again at every draw.
    cachedKey_ = key;
    cached_.reset();
    // The alignment counts in rows of three: 5 gives column 2 and, in Draw, row 1, so right and
    // middle.
    const int column = static_cast<int>(alignment) % 3;
    const float hAlign = column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f;
    if (SDL_Surface* surface = TextLayout::Render(Style(), text, scale, Color(color.r, color.g, color.b, 1),
                                                  hAlign, outlineColor, outlineWidth)) {
        cached_ = g->Textures().FromSurface(surface, "text");
        SDL_FreeSurface(surface);
    }
}

// An empty text or a missing display counts as prepared, since there is nothing to rasterise.
bool Label::IsPrepared() const {
    return text.empty() || !Graphics::Current() ||
           KeyFor(Canvas::ScaleFactor(), EffectiveColor(1)) == cachedKey_;
}

bool Label::Prepare() {
    if (IsPrepared()) return false;
    // As a canvas draws it: at the canvas's pixel density, in its tinted colour (a group's alpha
    // changes only how strongly the same pixels are drawn).
    const float scale = Canvas::ScaleFactor();
    const Color c = EffectiveColor(1);
    Rasterise(KeyFor(scale, c), scale, c);
    return true;
}

void Label::Draw(const UiDrawContext& context) {
    RectTransform* rt = Rect();
    Graphics* g = Graphics::Current();
    if (!rt || !g || text.empty()) return;
    const Color c = EffectiveColor(context.groupAlpha);
    // A text too faint to see returns before the cache is looked at, so it costs no rasterising.
    if (c.a <= 0.002f) return;
    const float scale = context.pixelScale;
    const std::string key = KeyFor(scale, c);
    // Only a text still faint or small (fading or growing in with its popup) waits: a scene's
    // first frame shows every text.
    const bool entering = c.a < 0.5f || std::fabs(context.toScreen.ScaleY()) < 0.6f * scale;
    // With a budget of 2 ms, a first text that took 3 ms makes the next entering one wait: it asks
    // for another frame and shows its old texture, or nothing. A text that is not entering is
    // rasterised regardless, and its time counts towards the budget as well.
    if (key != cachedKey_ && entering && textStarted && textSpentMs >= textBudgetMs) {
        Runtime::RequestRedraw();
        if (!cached_) return;
    } else if (key != cachedKey_) {
        const auto start = std::chrono::steady_clock::now();
        textStarted = true;
        Rasterise(key, scale, c);
        textSpentMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (!cached_) return;
    const engine::Rect local = rt->LocalRect();
    // Texture pixels back to canvas units: 300 pixels at a scale of 2 are 150 units.
    float w = static_cast<float>(cached_->Width()) / scale;
    float h = static_cast<float>(cached_->Height()) / scale;
    if (shrinkToFit && w > 0 && h > 0) {
        // Capped at 1, so a small text is not enlarged. A text 150 wide in a rectangle of 100 gets
        // 2/3 on both sides; the quad shrinks while the texture stays as it is.
        const float f = std::min({1.0f, local.width / w, local.height / h});
        w *= f, h *= f;
    }
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // Text aligned to an edge is pushed out past it by the outline's width; centred text needs no
    // shift.
    const float pad = outlineWidth > 0 ? outlineWidth : 0;
    const float x = column == 0   ? local.x - pad
                    : column == 1 ? local.x + (local.width - w) / 2
                                  : local.x + local.width - w + pad;
    const float top = local.y + local.height;
    const float y = row == 0 ? top - h + pad : row == 1 ? local.y + (local.height - h) / 2 : local.y - pad;
    // Drawn in white because the colour is already in the pixels; only the alpha is applied here.
    Painter::DrawQuad(context.renderer, *cached_, {}, engine::Rect(x, y, w, h), context.toScreen,
                      Color(1, 1, 1, c.a));
}

}  // namespace engine
