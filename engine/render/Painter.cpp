/*
 * Turns rectangles of a y-up local space into SDL copies on a y-down screen. DrawQuad and the
 * upright path of DrawSliced work out a source and a target rectangle and hand them to Copy, while
 * a turned or mirrored panel goes slice by slice through DrawQuad. Copy, Clear and SetClip each
 * ask DrawList::Recording first: with a list present the operation is recorded there, otherwise it
 * goes to the renderer at once. The functions keep no state of their own, but direct calls leave
 * colour mods, blend mode and clip set in SDL.
 */
#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Clamps before scaling, so a colour above 1 saturates instead of wrapping round; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// One copy: into the frame being recorded, or straight to the renderer.
void Copy(SDL_Renderer* renderer, const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst,
          Color color, float angle, int flip) {
    SDL_Texture* native = texture.Native();
    const uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    if (DrawList* list = DrawList::Recording()) {
        const float d[4] = {dst.x, dst.y, dst.w, dst.h};
        const PixelRect s{src.x, src.y, src.w, src.h};
        if (angle == 0 && flip == 0)
            list->Copy(texture, native, s, d, rgba);
        else
            list->CopyEx(texture, native, s, d, rgba, angle, flip);
        return;
    }
    // SDL keeps these mods on the texture until they are changed, so they are set for every direct
    // copy, plain white included; otherwise the tint of the picture's previous draw would carry
    // over.
    SDL_SetTextureColorMod(native, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(native, rgba[3]);
    if (angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer, native, &src, &dst);
    } else {
        // The null centre makes SDL turn the picture about the middle of dst, which is why
        // DrawQuad places dst around the transformed centre.
        SDL_RenderCopyExF(renderer, native, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}
}  // namespace

void Painter::Clear(SDL_Renderer* renderer, Color c) {
    const uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    if (DrawList* list = DrawList::Recording()) {
        list->Fill(nullptr, rgba, false);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, rgba[0], rgba[1], rgba[2], rgba[3]);
    SDL_RenderClear(renderer);
    // Leaves blending on for whatever draws next, whatever the mode was before the call.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Painter::SetClip(SDL_Renderer* renderer, const Rect* screen) {
    PixelRect clip;
    if (screen) {
        // The origin loses its fraction and the size rounds up: a width of 20.2 becomes 21, while
        // 20 stays 20.
        clip = {static_cast<int>(screen->x), static_cast<int>(screen->y),
                static_cast<int>(screen->width + 0.999f), static_cast<int>(screen->height + 0.999f)};
    }
    if (DrawList* list = DrawList::Recording()) {
        list->SetClip(screen ? &clip : nullptr);
        return;
    }
    if (screen) {
        const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(renderer, &r);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

// SDL can only draw an upright rectangle turned about its centre and flipped, so the transform is
// taken apart into two axis lengths, an angle and a mirror. A shear has no place in these and is
// not reproduced.
void Painter::DrawQuad(SDL_Renderer* renderer, const Texture& texture, Rect source, Rect local,
                       const Affine& toScreen, Color color, bool flipX, bool flipY) {
    SDL_Texture* native = texture.Native();
    // Only a size of exactly zero is refused; a negative one is a mirror and is handled below.
    if (!renderer || !native || color.a <= 0.002f || local.width == 0 || local.height == 0) return;
    if (source.width <= 0 || source.height <= 0) {
        source = Rect(0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
    }
    // Work in a y-up screen so that a mirror shows as a negative determinant.
    const float a = toScreen.a, b = toScreen.b, c = -toScreen.c, d = -toScreen.d;
    const float sx = std::sqrt(a * a + c * c);
    const float sy = std::sqrt(b * b + d * d);
    // Upright, a = 100 and d = -100 on screen give a positive determinant here and no flip. With a
    // = -100 it turns negative: the angle comes out as a half turn, and that together with the
    // vertical flip is the sideways mirror wanted.
    if (a * d - b * c < 0) flipY = !flipY;
    const float angle = std::atan2(c, a) * 180.0f / 3.14159265358979f;
    const Vector2 centre = toScreen.Apply(local.Center());
    const float w = std::fabs(local.width) * sx, h = std::fabs(local.height) * sy;
    // A negative size toggles the flip, so it cancels a mirror already asked for; w and h were
    // made positive above.
    if (local.width < 0) flipX = !flipX;
    if (local.height < 0) flipY = !flipY;
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    const SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                       static_cast<int>(std::lround(source.width)),
                       static_cast<int>(std::lround(source.height))};
    if (src.w <= 0 || src.h <= 0) return;
    // Measured against src before ToHeld replaces it: 200 screen pixels from 100 source pixels
    // note a scale of 2. The axis stretched more decides.
    texture.NoteDrawnScale(std::max(w / static_cast<float>(src.w), h / static_cast<float>(src.h)));
    const SDL_Rect held = texture.ToHeld(src);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The angle was measured counter-clockwise and SDL turns clockwise, hence the minus. A tiny
    // angle becomes exactly 0 so that Copy can take its plain, unrotated path.
    Copy(renderer, texture, held, dst, color, std::fabs(angle) < 0.01f ? 0.0f : -angle, flip);
}

// Cuts picture and panel into three columns and three rows: corners keep the border size, edges
// stretch along one axis and the middle along both.
void Painter::DrawSliced(SDL_Renderer* renderer, const Texture& texture, const float border[4],
                         float borderScale, Rect local, const Affine& toScreen, Color color) {
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    float l = border[0], bt = border[1], r = border[2], t = border[3];
    float lw = l * borderScale, bw = bt * borderScale, rw = r * borderScale, tw2 = t * borderScale;
    // A panel smaller than its borders squeezes them rather than overlapping.
    const float fx = (lw + rw) > local.width && lw + rw > 0 ? local.width / (lw + rw) : 1;
    const float fy = (bw + tw2) > local.height && bw + tw2 > 0 ? local.height / (bw + tw2) : 1;
    // With left and right borders of 30 each in a panel 40 wide, fx is 2/3: both become 20 and the
    // middle column, now without width, is skipped.
    lw *= fx, rw *= fx, bw *= fy, tw2 *= fy;
    // Four edges bound three slices. Texture rows count down from 0 while local y points up, so
    // dstY starts at the panel's top edge to give the same index to the same row.
    const float srcX[4] = {0, l, tw - r, tw};
    const float srcY[4] = {0, t, th - bt, th};  // texture rows, top first
    const float dstX[4] = {local.x, local.x + lw, local.x + local.width - rw, local.x + local.width};
    const float dstY[4] = {local.y + local.height, local.y + local.height - tw2, local.y + bw,
                           local.y};  // top first
    SDL_Texture* native = texture.Native();
    // No turn, shear or mirror: d is negative because local y points up and screen y down.
    const bool upright =
        std::fabs(toScreen.b) < 1e-4f && std::fabs(toScreen.c) < 1e-4f && toScreen.a > 0 && toScreen.d < 0;
    if (upright && native && renderer) {
        // Unrotated panels snap their slice edges to whole pixels, so neighbouring slices share
        // an edge exactly and no seam of background shows between them.
        if (color.a <= 0.002f) return;
        int sxp[4], syp[4];
        for (int i = 0; i < 4; ++i) {
            // With b and c near zero, screen x does not depend on local y nor screen y on local x,
            // so 0 can stand for the other coordinate. An edge at 20.6 becomes 21 for the slices
            // on both sides of it.
            sxp[i] = static_cast<int>(std::lround(toScreen.Apply({dstX[i], 0}).x));
            syp[i] = static_cast<int>(std::lround(toScreen.Apply({0, dstY[i]}).y));
        }
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const SDL_Rect src{static_cast<int>(std::lround(srcX[col])),
                                   static_cast<int>(std::lround(srcY[row])),
                                   static_cast<int>(std::lround(srcX[col + 1] - srcX[col])),
                                   static_cast<int>(std::lround(srcY[row + 1] - srcY[row]))};
                const SDL_FRect dst{static_cast<float>(sxp[col]), static_cast<float>(syp[row]),
                                    static_cast<float>(sxp[col + 1] - sxp[col]),
                                    static_cast<float>(syp[row + 1] - syp[row])};
                // Drops slices of a zero border and those whose two edges rounded to the same
                // pixel.
                if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
                // Detail is lost only where a slice is stretched across it: a corner both ways,
                // an edge across its thickness; an edge's length and the middle are even, so
                // stretching them costs nothing and the picture is not read again larger for them.
                const float across = dst.w / static_cast<float>(src.w),
                            down = dst.h / static_cast<float>(src.h);
                if (row != 1 && col != 1)
                    texture.NoteDrawnScale(std::max(across, down));
                else if (row != 1)
                    texture.NoteDrawnScale(down);
                else if (col != 1)
                    texture.NoteDrawnScale(across);
                const SDL_Rect held = texture.ToHeld(src);
                Copy(renderer, texture, held, dst, color, 0, 0);
            }
        }
        return;
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect src(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            // The local rectangle starts at its lower edge, which is the next entry of the
            // top-first dstY.
            const Rect dst(dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]);
            // An empty source must not reach DrawQuad, which would take it for the whole texture
            // and draw the entire picture into the slice.
            if (src.width <= 0 || src.height <= 0 || dst.width <= 0.01f || dst.height <= 0.01f) continue;
            DrawQuad(renderer, texture, src, dst, toScreen, color);
        }
    }
}

}  // namespace engine
