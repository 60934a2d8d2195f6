/*
 * Makes pictures at the size they are drawn and hands the same texture back while source cut,
 * size, pixels and tint stay the same. Get looks the request up by its hash; on a miss it tries
 * MakeReadable, falls back to drawing into a render target, and files the result through Keep.
 * GetSteady stands before Get and holds back sizes that keep changing. Entries count against a
 * passing or a kept budget, with frame_ as the clock for both. EndFrame must come after the
 * frame's draws, since it may destroy textures handed out earlier.
 */
#include "engine/render/ScaledTextures.h"

#include <SDL.h>

#include <iterator>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/TexturePixels.h"

namespace engine {

namespace {

// Frames a picture seen once waits for a second use before it goes.
constexpr int64_t PASSING_FRAMES = 60;

uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

// The stamp is part of the key, so a picture whose pixels changed misses its old stretch and gets
// a new one. Without a Texture, the native pointer stands for the picture.
uint64_t KeyOf(const DrawOp& op, int w, int h, bool tinted) {
    uint64_t k = op.texture ? op.texture->Id() : reinterpret_cast<uintptr_t>(op.native);
    k = Mix(k, op.texture ? op.texture->Stamp() : 0);
    // The inner cast to 32 bits stops a negative y from spreading its sign over x: x = 3, y = -1
    // packs as 0x00000003FFFFFFFF.
    k = Mix(k, (static_cast<uint64_t>(static_cast<uint32_t>(op.source.x)) << 32) |
                   static_cast<uint32_t>(op.source.y));
    k = Mix(k, (static_cast<uint64_t>(static_cast<uint32_t>(op.source.w)) << 32) |
                   static_cast<uint32_t>(op.source.h));
    k = Mix(k, (static_cast<uint64_t>(static_cast<uint32_t>(w)) << 32) | static_cast<uint32_t>(h));
    if (!tinted) return k;
    // A tinted request takes one more round even for plain white, so it does not share an entry
    // with the untinted one.
    return Mix(k, 0x100000000ull | (static_cast<uint64_t>(op.rgba[0]) << 24) | (op.rgba[1] << 16) |
                      (op.rgba[2] << 8) | op.rgba[3]);
}

}  // namespace

ScaledTextures::ScaledTextures(SDL_Renderer* renderer, int64_t keptPixels, int64_t passingPixels)
    : renderer_(renderer), keptBudget_(keptPixels), passingBudget_(passingPixels) {}

// Must run while the renderer still exists, as SDL_DestroyRenderer frees the renderer's textures
// itself.
ScaledTextures::~ScaledTextures() { Clear(); }

void ScaledTextures::Clear() {
    for (auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
    entries_.clear();
    asked_.clear();
    keptPixels_ = passingPixels_ = 0;
}

// Nothing is dropped here; the new limits take effect at the next EndFrame.
void ScaledTextures::SetBudget(int64_t keptPixels, int64_t passingPixels) {
    keptBudget_ = keptPixels;
    passingBudget_ = passingPixels;
}

// Returns null when the pixels cannot be read or the cut leaves the picture, which sends Get to
// its render target path. The result is not entered in entries_, so the caller owns it.
SDL_Texture* ScaledTextures::MakeReadable(const DrawOp& op, int w, int h, bool tinted) {
    TexturePixels from;
    if (!ReadTexturePixels(op.native, &from)) return nullptr;
    const PixelRect& cut = op.source;
    if (cut.x < 0 || cut.y < 0 || cut.w <= 0 || cut.h <= 0 || cut.Right() > from.width ||
        cut.Bottom() > from.height)
        return nullptr;
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!made) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    // The surface wraps the picture's own memory without copying, so `from` must outlive it. It is
    // only read, which is why the const can be cast away.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(from.Row(cut.y) + cut.x), cut.w, cut.h, 32,
                                           from.pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* target = nullptr;
    if (source && SDL_LockTexture(made, nullptr, &pixels, &pitch) == 0)
        target = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    bool ok = false;
    if (target) {
        // At equal size the rows are copied one by one, because the two pitches may differ.
        if (w == cut.w && h == cut.h) {
            for (int y = 0; y < h; ++y)
                SDL_memcpy(
                    static_cast<uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch,
                    from.Row(cut.y + y) + cut.x, static_cast<size_t>(w) * 4);
            ok = true;
        } else {
            // The stretch the rasteriser makes while drawing, by the picture's own filter.
            SDL_ScaleMode mode = SDL_ScaleModeLinear;
            SDL_GetTextureScaleMode(op.native, &mode);
            ok =
                (mode == SDL_ScaleModeNearest ? SDL_SoftStretch(source, nullptr, target, nullptr)
                                              : SDL_SoftStretchLinear(source, nullptr, target, nullptr)) == 0;
        }
        if (ok && tinted) {
            // Each channel times the tint's, as the rasteriser modulates a copy.
            const uint32_t m[4] = {op.rgba[2], op.rgba[1], op.rgba[0], op.rgba[3]};
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * target->pitch);
                for (int x = 0; x < w; ++x) {
                    uint32_t p = row[x], out = 0;
                    // Channels run from the low byte up as blue, green, red, alpha, the order of
                    // m. A channel of 200 under a tint of 128 gives 200 * 128 / 255 = 100.
                    for (int c = 0; c < 4; ++c) out |= (((p >> (8 * c)) & 255) * m[c] / 255) << (8 * c);
                    row[x] = out;
                }
            }
        }
    }
    if (target) SDL_FreeSurface(target);
    // pixels is set only by a successful lock, so it tells whether there is one to undo. The
    // target surface points into the locked memory and goes first.
    if (pixels) SDL_UnlockTexture(made);
    if (source) SDL_FreeSurface(source);
    if (!ok) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

SDL_Texture* ScaledTextures::Get(const DrawOp& op, int w, int h, bool keep, bool tinted) {
    if (!renderer_ || !op.native || w <= 0 || h <= 0) return nullptr;
    const uint64_t key = KeyOf(op, w, h, tinted);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& e = it->second;
        // A passing entry moves to the kept pool when it is wanted at rest or used in a later
        // frame; a second use within the same frame does not count. Its pixels move between the
        // totals, which must match the flags.
        if (!e.kept && (keep || e.lastFrame != frame_)) {
            e.kept = true;
            passingPixels_ -= e.pixels;
            keptPixels_ += e.pixels;
        }
        e.lastFrame = frame_;
        return e.texture;
    }
    SDL_Texture* scaled = MakeReadable(op, w, h, tinted);
    if (scaled) return Keep(key, op, scaled, w, h, keep);
    Uint32 format = 0;
    if (SDL_QueryTexture(op.native, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    scaled = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scaled) return nullptr;
    // The same stretch the rasteriser would make while drawing, made once: the picture is
    // copied over (no blending) and the blending, and the tint unless it is put in, come at
    // each draw.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    // The picture's blend mode and modulation are shared with its other draws, so they are saved
    // here and put back after the copy, whether it succeeded or not.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(op.native, &mode);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(op.native, &r, &g, &b);
    SDL_GetTextureAlphaMod(op.native, &a);
    // Without blending, the picture's alpha is written as it is instead of being mixed with the
    // new texture's undefined contents.
    SDL_SetTextureBlendMode(op.native, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(op.native, tinted ? op.rgba[0] : 255, tinted ? op.rgba[1] : 255,
                           tinted ? op.rgba[2] : 255);
    SDL_SetTextureAlphaMod(op.native, tinted ? op.rgba[3] : 255);
    SDL_SetRenderTarget(renderer_, scaled);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Rect source{op.source.x, op.source.y, op.source.w, op.source.h};
    const bool ok = SDL_RenderCopy(renderer_, op.native, &source, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(op.native, mode);
    SDL_SetTextureColorMod(op.native, r, g, b);
    SDL_SetTextureAlphaMod(op.native, a);
    if (!ok) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    return Keep(key, op, scaled, w, h, keep);
}

// The key must not be in entries_ yet: emplace would leave the old entry in place while the totals
// grew. Get calls this only after a miss.
SDL_Texture* ScaledTextures::Keep(uint64_t key, const DrawOp& op, SDL_Texture* texture, int w, int h,
                                  bool keep) {
    Entry e;
    e.texture = texture;
    e.picture = op.texture;
    // Tells an entry that had no Texture from one whose Texture has died; the weak pointer locks
    // to null for both.
    e.ofPicture = op.texture != nullptr;
    e.stamp = op.texture ? op.texture->Stamp() : 0;
    e.pixels = static_cast<int64_t>(w) * h;
    e.lastFrame = frame_;
    e.kept = keep;
    (keep ? keptPixels_ : passingPixels_) += e.pixels;
    entries_.emplace(key, e);
    ++made_;
    return texture;
}

// Unlike Get, a hit here does not move a passing entry to the kept pool, even when touched.
SDL_Texture* ScaledTextures::Find(const DrawOp& op, int w, int h, bool tinted, bool touch) {
    auto it = entries_.find(KeyOf(op, w, h, tinted));
    if (it == entries_.end()) return nullptr;
    if (touch) it->second.lastFrame = frame_;
    return it->second.texture;
}

SDL_Texture* ScaledTextures::GetSteady(const DrawOp& op, int w, int h, bool lookOnly, int frames) {
    const uint64_t key = KeyOf(op, w, h, false);
    if (auto it = entries_.find(key); lookOnly) return it == entries_.end() ? nullptr : it->second.texture;
    if (entries_.count(key) == 0) {
        // With frames = 2, a first request in frame 10 sets the count to 1 and gives null; one in
        // frame 11 makes it 2 and goes on to Get. Repeats within a frame are not counted, and a
        // skipped frame starts again at 1.
        auto [it, added] = asked_.emplace(key, Asked{frame_, 0});
        Asked& asked = it->second;
        if (asked.frame == frame_ && !added) return nullptr;
        asked.count = asked.frame == frame_ - 1 ? asked.count + 1 : 1;
        asked.frame = frame_;
        if (asked.count < frames) return nullptr;
        asked_.erase(it);
    }
    return Get(op, w, h, false);
}

// The iterator must be valid; the total is lowered and the texture destroyed before erase makes
// the entry unreachable.
void ScaledTextures::Drop(std::unordered_map<uint64_t, Entry>::iterator it) {
    (it->second.kept ? keptPixels_ : passingPixels_) -= it->second.pixels;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

// Drops the least recently used entry of one pool until it fits. `used` refers to the member that
// Drop lowers, which is what moves the loop on.
void ScaledTextures::Evict(bool kept, int64_t budget) {
    int64_t& used = kept ? keptPixels_ : passingPixels_;
    while (used > budget) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.kept != kept || it->second.lastFrame == frame_) continue;
            if (oldest == entries_.end() || it->second.lastFrame < oldest->second.lastFrame) oldest = it;
        }
        // What this very frame draws stays, even over the budget.
        if (oldest == entries_.end()) return;
        Drop(oldest);
    }
}

void ScaledTextures::EndFrame() {
    std::vector<uint64_t> stale;
    for (const auto& [key, e] : entries_) {
        // A passing entry last used in frame 100 goes at the end of frame 160.
        if (!e.kept && frame_ - e.lastFrame >= PASSING_FRAMES) {
            stale.push_back(key);
            // Keeps a key from being listed twice; the second Drop would get the end iterator.
            continue;
        }
        if (e.ofPicture) {
            const std::shared_ptr<const Texture> picture = e.picture.lock();
            if (!picture || picture->Stamp() != e.stamp) stale.push_back(key);
        }
    }
    for (uint64_t key : stale) Drop(entries_.find(key));
    // A request from the frame before is still needed to continue a run; an older one can only
    // restart it, so it goes.
    for (auto it = asked_.begin(); it != asked_.end();)
        it = frame_ - it->second.frame >= 2 ? asked_.erase(it) : std::next(it);
    Evict(false, passingBudget_);
    Evict(true, keptBudget_);
    // Comes last, so that Evict still sees this frame's entries as in use.
    ++frame_;
}

}  // namespace engine
