#include "engine/render/FrameCompositor.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/Runtime.h"
#include "engine/render/Blend.h"
#include "engine/render/ScaledTextures.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePixels.h"

namespace engine {

namespace {

// Rectangles this close merge: one larger rectangle costs less than two calls and two seams.
constexpr int MERGE_GAP = 8;
constexpr size_t MAX_RECTS = 16;
// Frames a draw must stay the same before it joins the still layer: a tween easing to rest
// or bouncing about its end would otherwise go in and out of the layer, redrawing it each time.
constexpr uint32_t STILL_FRAMES = 3;
// Quiet frames a still layer made from nothing is spread over.
constexpr int CATCH_UP_BANDS = 4;

PixelRect Grown(const PixelRect& r, int by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Pairs the draws of a new sequence with equal ones of the old, in order, and marks the
// rest changed: the old ones no longer drawn and the new ones not drawn before. A pixel
// whose draws all pair up, in the same order, comes out the same, so only the marked
// rectangles need drawing again. keyOf(j) and boundsOf(j) describe the new draw j; (*same)[j]
// becomes 1 + the old draw it pairs with, or stays 0.
template <class KeyOf, class BoundsOf>
void Match(const std::vector<DrawnOp>& old, size_t count, KeyOf keyOf, BoundsOf boundsOf,
           std::vector<uint32_t>* same, DirtyRects* dirty) {
    struct Places {
        std::vector<uint32_t> at;
        size_t next = 0;
    };
    std::unordered_map<uint64_t, Places> where;
    where.reserve(old.size());
    for (size_t i = 0; i < old.size(); ++i) where[old[i].key].at.push_back(static_cast<uint32_t>(i));
    size_t i = 0;
    for (size_t j = 0; j < count; ++j) {
        const uint64_t key = keyOf(j);
        if (i < old.size() && old[i].key == key) {
            (*same)[j] = static_cast<uint32_t>(i + 1);
            ++i;
            continue;
        }
        size_t found = old.size();
        if (auto it = where.find(key); it != where.end()) {
            Places& p = it->second;
            while (p.next < p.at.size() && p.at[p.next] < i) ++p.next;
            if (p.next < p.at.size()) found = p.at[p.next];
        }
        if (found == old.size()) {
            dirty->Add(boundsOf(j));
            continue;
        }
        if (found - i > 8) {
            // Pairing it would give up many old draws. When the old draw in turn comes again
            // soon, this one was rather put in front of it (a tile lifted to the top).
            bool soon = false;
            for (size_t t = j + 1; t < std::min(count, j + 65) && !soon; ++t) soon = keyOf(t) == old[i].key;
            if (soon) {
                dirty->Add(boundsOf(j));
                continue;
            }
        }
        for (size_t t = i; t < found; ++t) dirty->Add(old[t].bounds);
        (*same)[j] = static_cast<uint32_t>(found + 1);
        i = found + 1;
    }
    for (size_t t = i; t < old.size(); ++t) dirty->Add(old[t].bounds);
}

// The last draw that covers the whole frame with opaque pixels: nothing before it shows.
size_t Cover(const std::vector<DrawOp>& ops, int w, int h, bool software) {
    for (size_t i = ops.size(); i-- > 0;) {
        const DrawOp& op = ops[i];
        if (op.clipped || op.rgba[3] != 255) continue;
        const int x = static_cast<int>(op.dst[0]), y = static_cast<int>(op.dst[1]);
        const bool covers =
            x <= 0 && y <= 0 && x + static_cast<int>(op.dst[2]) >= w && y + static_cast<int>(op.dst[3]) >= h;
        if (!covers) continue;
        if (op.kind == DrawOp::Kind::Fill && !op.blend) return i;
        if (software && op.kind == DrawOp::Kind::Copy && op.texture &&
            (op.texture->Opaque() || op.texture->Flat()))
            return i;
    }
    return 0;
}

}  // namespace

void DirtyRects::Add(PixelRect r) {
    r = r.Intersection(frame_);
    if (r.Empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            const PixelRect& e = rects_[i];
            const PixelRect both = e.Union(r);
            if (Grown(e, MERGE_GAP).Intersects(r) || both.Area() * 4 <= (e.Area() + r.Area()) * 5) {
                r = both;
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(r);
    if (rects_.size() > MAX_RECTS) {
        PixelRect all;
        for (const PixelRect& e : rects_) all = all.Union(e);
        rects_.assign(1, all);
    }
}

int64_t DirtyRects::Area() const {
    int64_t a = 0;
    for (const PixelRect& r : rects_) a += r.Area();
    return a;
}

FrameCompositor::FrameCompositor(SDL_Renderer* renderer, bool software, uint32_t screenFormat)
    : renderer_(renderer),
      software_(software),
      partial_(software),
      screenFormat_(screenFormat),
      scaled_(std::make_unique<ScaledTextures>(renderer, 1 << 20, 1 << 19)) {}

FrameCompositor::~FrameCompositor() { scaled_.reset(); }

void FrameCompositor::SetPartial(bool partial) {
    partial_ = partial && software_;
    invalid_ = true;
}

bool FrameCompositor::EnsureStillLayer(int w, int h) {
    SDL_Surface* screen = screen_ ? screen_() : nullptr;
    if (!screen || SDL_MUSTLOCK(screen) || screen->w != w || screen->h != h ||
        screen->format->BytesPerPixel != 4)
        return false;
    if (!still_.empty() && stillW_ == w && stillH_ == h && stillPitch_ == screen->pitch) return true;
    still_.assign(static_cast<size_t>(screen->pitch) * static_cast<size_t>(h), 0);
    stillW_ = w, stillH_ = h, stillPitch_ = screen->pitch;
    stillSeen_.clear();
    stillValid_ = false;
    catchUpRow_ = -1;
    return true;
}

void FrameCompositor::IntoStillLayer() {
    // The rasteriser draws into the screen's surface; lending that surface the layer's pixels
    // for a while lets both the rasteriser and the blends done by hand draw into the layer.
    SDL_RenderFlush(renderer_);
    lent_ = screen_();
    screenPixels_ = lent_->pixels;
    lent_->pixels = still_.data();
}

void FrameCompositor::OutOfStillLayer() {
    SDL_RenderFlush(renderer_);
    lent_->pixels = screenPixels_;
    lent_ = nullptr;
}

void FrameCompositor::CopyStillLayer(const PixelRect& r) {
    SDL_Surface* screen = screen_();
    const PixelRect area = r.Intersection({0, 0, stillW_, stillH_});
    if (area.Empty()) return;
    SDL_RenderFlush(renderer_);
    for (int y = area.y; y < area.Bottom(); ++y) {
        const size_t at =
            static_cast<size_t>(y) * static_cast<size_t>(stillPitch_) + static_cast<size_t>(area.x) * 4;
        SDL_memcpy(static_cast<uint8_t*>(screen->pixels) + at, still_.data() + at,
                   static_cast<size_t>(area.w) * 4);
    }
}

void FrameCompositor::SetClip(const PixelRect& clip) {
    if (clip == clipSet_) return;
    const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &r);
    clipSet_ = clip;
}

void FrameCompositor::Fill(const DrawOp& op, const PixelRect& clip, bool blend) {
    const PixelRect rect{static_cast<int>(op.dst[0]), static_cast<int>(op.dst[1]),
                         static_cast<int>(op.dst[2]), static_cast<int>(op.dst[3])};
    const unsigned a = op.rgba[3];
    SDL_Surface* surface = blend && a > 0 && a < 255 && screen_ ? screen_() : nullptr;
    const bool argb = surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (surface && (argb || surface->format->format == SDL_PIXELFORMAT_RGB888)) {
        // The rasteriser's own blend of a flat colour, to the same integers, several pixels at
        // a time: a backdrop over the whole screen is the costliest draw of a popup's frame.
        const PixelRect area = rect.Intersection(clip).Intersection({0, 0, surface->w, surface->h});
        if (area.Empty()) return;
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        for (int y = area.y; y < area.Bottom(); ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * surface->pitch) +
                          area.x;
            blend::FillRow(row, area.w, op.rgba, argb);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, op.rgba[0], op.rgba[1], op.rgba[2], op.rgba[3]);
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool FrameCompositor::HandCopy(SDL_Texture* texture, const SDL_Rect& src, const PixelRect& dst,
                               const PixelRect& clip, const uint8_t rgba[4], bool opaque) {
    const bool white = rgba[0] == 255 && rgba[1] == 255 && rgba[2] == 255;
    const bool plain = white && rgba[3] == 255;
    const bool fade = white && opaque && rgba[3] > 0 && rgba[3] < 255;
    if (rgba[3] == 0) return true;
    SDL_Surface* surface = screen_ ? screen_() : nullptr;
    if (!surface || SDL_MUSTLOCK(surface)) return false;
    const bool argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (!argb && surface->format->format != SDL_PIXELFORMAT_RGB888) return false;
    TexturePixels from;
    if (!ReadTexturePixels(texture, &from)) return false;
    if (src.x < 0 || src.y < 0 || src.x + src.w > from.width || src.y + src.h > from.height) return false;
    const PixelRect area = dst.Intersection(clip).Intersection({0, 0, surface->w, surface->h});
    if (area.Empty()) return true;
    SDL_RenderFlush(renderer_);
    // A picture drawn at another size than it is held (growing or shrinking this frame) is
    // sampled at the nearest pixel; it is stretched smoothly once its size holds still.
    const bool scaled = src.w != dst.w || src.h != dst.h;
    if (scaled) {
        columns_.resize(static_cast<size_t>(area.w));
        samples_.resize(static_cast<size_t>(area.w));
        for (int x = 0; x < area.w; ++x) {
            const int64_t at = (2 * static_cast<int64_t>(area.x + x - dst.x) + 1) * src.w /
                               (2 * static_cast<int64_t>(dst.w));
            columns_[static_cast<size_t>(x)] = src.x + static_cast<int>(std::min<int64_t>(at, src.w - 1));
        }
    }
    for (int y = area.y; y < area.Bottom(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch) +
                    area.x;
        const uint32_t* picture = nullptr;
        if (scaled) {
            const int64_t at =
                (2 * static_cast<int64_t>(y - dst.y) + 1) * src.h / (2 * static_cast<int64_t>(dst.h));
            const uint32_t* line = from.Row(src.y + static_cast<int>(std::min<int64_t>(at, src.h - 1)));
            for (int x = 0; x < area.w; ++x)
                samples_[static_cast<size_t>(x)] = line[columns_[static_cast<size_t>(x)]];
            picture = samples_.data();
        } else {
            picture = from.Row(src.y + y - dst.y) + src.x + (area.x - dst.x);
        }
        if (fade) {
            blend::FadeRow(row, picture, area.w, rgba[3], argb);
        } else if (!plain) {
            blend::TintRow(row, picture, area.w, rgba);
        } else if (opaque) {
            // The rasteriser copies a picture without alpha as it is.
            SDL_memcpy(row, picture, static_cast<size_t>(area.w) * 4);
        } else {
            blend::AlphaRow(row, picture, area.w);
        }
    }
    return true;
}

void FrameCompositor::Replay(const DrawOp& op, const PixelRect& area, bool still) {
    PixelRect clip = area;
    if (op.clipped) clip = clip.Intersection(op.clip);
    if (clip.Empty()) return;
    SetClip(clip);
    ++stats_.drawn;
    // A round picture (a soft particle dot) turned about its centre is the same picture.
    const bool turnedRound = op.kind == DrawOp::Kind::CopyEx && software_ && op.texture &&
                             op.texture->Round() && std::fabs(op.dst[2] - op.dst[3]) < 1 &&
                             op.source.w == op.source.h;
    switch (turnedRound ? DrawOp::Kind::Copy : op.kind) {
        case DrawOp::Kind::Fill:
            Fill(op, clip, op.blend);
            return;
        case DrawOp::Kind::Copy: {
            SDL_Texture* texture = op.native;
            std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> once(nullptr, SDL_DestroyTexture);
            SDL_Rect src{op.source.x, op.source.y, op.source.w, op.source.h};
            if (software_ && op.texture && op.texture->Flat()) {
                // A tinted white square is a flat rectangle: filling costs far less than copying.
                Fill(op, clip, op.rgba[3] < 255);
                return;
            }
            if (software_) {
                // Whole pixels, the way the software rasteriser would place it; a stretched
                // picture is stretched once and then copied.
                const int w = static_cast<int>(op.dst[2]);
                const int h = static_cast<int>(op.dst[3]);
                if (w <= 0 || h <= 0) return;
                // A small tinted picture (a tile's shade) is tinted once: multiplying every
                // pixel at every draw is the rasteriser's slowest copy.
                const bool plain =
                    op.rgba[0] == 255 && op.rgba[1] == 255 && op.rgba[2] == 255 && op.rgba[3] == 255;
                const bool tint = !plain && !(op.texture && op.texture->Opaque()) &&
                                  static_cast<int64_t>(w) * h * 8 <= static_cast<int64_t>(width_) * height_;
                uint8_t rgba[4] = {op.rgba[0], op.rgba[1], op.rgba[2], op.rgba[3]};
                if (w != src.w || h != src.h || tint) {
                    // At rest: stretched (and tinted) once and kept. Moving: a tinted copy made
                    // at rest is still good; otherwise a size held since the last frame is
                    // stretched, and the tint is put on as it is drawn. A reference drawing
                    // takes whatever the frame it copies took.
                    SDL_Texture* ready = nullptr;
                    bool baked = false;
                    // A draw that has rested a few frames is drawn from its stretch wherever it
                    // is drawn (a tangle, over a veil): its stretches may have gone while the
                    // game rested, and it must not turn rough for the frames they take to return.
                    const size_t index = frameOps_ ? static_cast<size_t>(&op - frameOps_) : previous_.size();
                    const bool known = index < previous_.size();
                    const bool resting = still || (known && previous_[index].age >= STILL_FRAMES);
                    if (reference_ && known) {
                        // The whole frame for comparison draws each picture as the screen shows
                        // it and changes nothing that is kept: smooth unless this frame drew it
                        // rough, from a stretch made for this one draw if it was let go.
                        if (!previous_[index].rough) {
                            ready = tint ? scaled_->Find(op, w, h, true, false) : nullptr;
                            baked = ready != nullptr;
                            if (!ready) ready = scaled_->Find(op, w, h, false, false);
                            if (!ready) {
                                once.reset(scaled_->MakeOnce(op, w, h, tint && resting));
                                ready = once.get();
                                baked = ready && tint && resting;
                            }
                        }
                    } else if (resting) {
                        ready = scaled_->Get(op, w, h, true, tint);
                        baked = tint;
                    } else {
                        if (tint) ready = scaled_->Find(op, w, h, true, !reference_);
                        baked = ready != nullptr;
                        // A large picture (a popup's card easing in) waits a frame longer: its
                        // stretch costs the most, and a size an ease holds for two frames it
                        // often leaves on the third.
                        const bool large =
                            static_cast<int64_t>(w) * h * 16 > static_cast<int64_t>(width_) * height_;
                        if (!ready && (w != src.w || h != src.h))
                            ready = scaled_->GetSteady(op, w, h, reference_, large ? 3 : 2);
                    }
                    if (ready) {
                        texture = ready;
                        src = {0, 0, w, h};
                        if (baked) rgba[0] = rgba[1] = rgba[2] = rgba[3] = 255;
                    }
                    // Preparing drew elsewhere: the clip must be handed over again.
                    clipSet_ = {-1, -1, 0, 0};
                    SetClip(clip);
                }
                const SDL_Rect dst{static_cast<int>(op.dst[0]), static_cast<int>(op.dst[1]), w, h};
                const bool opaque = op.texture && op.texture->Opaque();
                if (HandCopy(texture, src, {dst.x, dst.y, w, h}, clip, rgba, opaque)) {
                    if ((src.w != w || src.h != h) && frameOps_ && !reference_)
                        previous_[static_cast<size_t>(&op - frameOps_)].rough = true;
                    return;
                }
                SDL_SetTextureColorMod(texture, rgba[0], rgba[1], rgba[2]);
                SDL_SetTextureAlphaMod(texture, rgba[3]);
                // Blending a picture without alpha at full strength only copies it: say so.
                const bool copy = op.rgba[3] == 255 && op.texture && op.texture->Opaque();
                if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(renderer_, texture, &src, &dst);
                if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                return;
            }
            const SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
            SDL_SetTextureColorMod(texture, op.rgba[0], op.rgba[1], op.rgba[2]);
            SDL_SetTextureAlphaMod(texture, op.rgba[3]);
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            return;
        }
        case DrawOp::Kind::CopyEx: {
            const SDL_Rect src{op.source.x, op.source.y, op.source.w, op.source.h};
            const SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
            SDL_SetTextureColorMod(op.native, op.rgba[0], op.rgba[1], op.rgba[2]);
            SDL_SetTextureAlphaMod(op.native, op.rgba[3]);
            SDL_RenderCopyExF(renderer_, op.native, &src, &dst, op.angle, nullptr,
                              static_cast<SDL_RendererFlip>(op.flip));
            return;
        }
    }
}

void FrameCompositor::DrawFull(const DrawList& frame) {
    const PixelRect whole{0, 0, frame.Width(), frame.Height()};
    const auto start = std::chrono::steady_clock::now();
    clipSet_ = {-1, -1, 0, 0};
    const std::vector<DrawOp>& ops = frame.Ops();
    for (size_t i = Cover(ops, whole.w, whole.h, software_); i < ops.size(); ++i) Replay(ops[i], whole, true);
    SDL_RenderSetClipRect(renderer_, nullptr);
    stats_.rasterMs = MsSince(start);
    stats_.full = true;
    stats_.rects = 1;
    stats_.pixels = whole.Area();
    changed_.assign(1, whole);
    previous_.clear();
    for (const DrawOp& op : frame.Ops()) previous_.push_back({op.key, op.bounds, 0});
    width_ = frame.Width(), height_ = frame.Height();
    if (software_) scaled_->EndFrame();
}

void FrameCompositor::DrawReference(const DrawList& frame) {
    const PixelRect whole{0, 0, frame.Width(), frame.Height()};
    reference_ = true;
    clipSet_ = {-1, -1, 0, 0};
    const std::vector<DrawOp>& ops = frame.Ops();
    // The frame just drawn, again: its draws' ages tell which rest.
    if (previous_.size() == ops.size()) frameOps_ = ops.data();
    for (size_t i = Cover(ops, whole.w, whole.h, software_); i < ops.size(); ++i)
        Replay(ops[i], whole, false);
    reference_ = false;
    frameOps_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = {-1, -1, 0, 0};
}

void FrameCompositor::Draw(const DrawList& frame) {
    stats_ = {};
    changed_.clear();
    const std::vector<DrawOp>& ops = frame.Ops();
    stats_.ops = static_cast<int>(ops.size());
    const int w = frame.Width(), h = frame.Height();
    const PixelRect whole{0, 0, w, h};
    if (software_) scaled_->SetBudget(std::max<int64_t>(2 * whole.Area(), 1 << 20), whole.Area());
    if (!partial_) {
        DrawFull(frame);
        return;
    }
    const bool full = invalid_ || w != width_ || h != height_;
    invalid_ = false;
    width_ = w, height_ = h;

    const DirtyRects screen = FindChanges(ops, whole, full);
    if (screen.Empty()) {
        CatchUpStillLayer(ops, whole);
        frameOps_ = nullptr;
        scaled_->EndFrame();
        AskForFrames(ops, whole);
        return;
    }
    StillPlan plan = SplitStillFromMoving(ops, whole);
    if (plan.layered) FindTangles(ops, screen, plan);

    const auto start = std::chrono::steady_clock::now();
    if (plan.layered) {
        UpdateStillLayer(ops, whole, plan);
    } else if (!plan.straight) {
        stillSeen_.clear();
        stillValid_ = false;
        catchUpRow_ = -1;
    }
    DrawChanged(ops, screen, plan);
    stats_.rasterMs = MsSince(start);
    stats_.full = full;
    stats_.rects = static_cast<int>(screen.Rects().size());
    stats_.pixels = screen.Area();
    changed_ = screen.Rects();
    frameOps_ = nullptr;
    scaled_->EndFrame();
    AskForFrames(ops, whole);
}

DirtyRects FrameCompositor::FindChanges(const std::vector<DrawOp>& ops, const PixelRect& whole, bool full) {
    std::vector<uint32_t> same(ops.size(), 0);
    DirtyRects screen(whole);
    if (full) {
        screen.Add(whole);
    } else {
        Match(
            previous_, ops.size(), [&](size_t j) { return ops[j].key; },
            [&](size_t j) { return ops[j].bounds; }, &same, &screen);
    }
    std::vector<DrawnOp> seen;
    seen.reserve(ops.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        seen.push_back({ops[i].key, ops[i].bounds, same[i] ? previous_[same[i] - 1].age + 1 : 0});
        // A picture sampled roughly while it grew is drawn again, smooth, once it holds its size.
        if (same[i] && previous_[same[i] - 1].rough) screen.Add(ops[i].bounds);
    }
    previous_ = std::move(seen);
    frameOps_ = ops.data();
    return screen;
}

bool FrameCompositor::Veil(const DrawOp& op, const PixelRect& whole) {
    // A large see-through draw over the scene (a popup's backdrop) stays out of the layer: when
    // it goes, everything under it would have to be drawn into the layer again at once.
    if (op.bounds.Area() * 4 < whole.Area()) return false;
    if (op.kind == DrawOp::Kind::Fill) return op.blend && op.rgba[3] < 255;
    return op.rgba[3] < 255 || !op.texture || !op.texture->Opaque();
}

FrameCompositor::StillPlan FrameCompositor::SplitStillFromMoving(const std::vector<DrawOp>& ops,
                                                                 const PixelRect& whole) {
    StillPlan plan;
    // Drawing starts at the last draw that covers the whole frame; it is opaque, so the still
    // layer starts with it and copying the layer replaces what the screen shows.
    plan.from = Cover(ops, whole.w, whole.h, software_);
    // What lies over a veil (a popup's card) stays out too: it would be drawn again over the veil
    // in every changed rectangle anyway, and it leaves with the veil.
    size_t veiled = ops.size();
    for (size_t i = plan.from; i < ops.size() && veiled == ops.size(); ++i) {
        if (Veil(ops[i], whole)) veiled = i;
    }
    auto settled = [&](size_t i) { return i < veiled && previous_[i].age >= STILL_FRAMES; };
    plan.layered = plan.from < ops.size() && settled(plan.from) && EnsureStillLayer(whole.w, whole.h);
    // The still layer is the picture of every draw that has been at rest for a few frames.
    for (size_t i = plan.from; i < ops.size(); ++i)
        (plan.layered && settled(i) ? plan.layer : plan.movers).push_back(static_cast<uint32_t>(i));
    return plan;
}

void FrameCompositor::FindTangles(const std::vector<DrawOp>& ops, const DirtyRects& screen, StillPlan& plan) {
    // Where a still draw lies over a moving one the order matters: that part of a changed
    // rectangle is drawn again whole, in order, over the layer and what moves.
    plan.tangles.assign(screen.Rects().size(), {});
    std::vector<PixelRect> moving;
    for (size_t k = 0; k < screen.Rects().size(); ++k) {
        const PixelRect& r = screen.Rects()[k];
        moving.clear();
        PixelRect reach;
        size_t m = 0;
        for (size_t i = plan.from; i < ops.size(); ++i) {
            while (m < plan.movers.size() && plan.movers[m] < i) ++m;
            const bool moves = m < plan.movers.size() && plan.movers[m] == i;
            const PixelRect part = ops[i].bounds.Intersection(r);
            if (part.Empty()) continue;
            if (moves) {
                moving.push_back(part);
                reach = reach.Union(part);
            } else if (part.Intersects(reach)) {
                for (const PixelRect& below : moving)
                    plan.tangles[k] = plan.tangles[k].Union(below.Intersection(part));
            }
        }
    }
    size_t again = 0;
    for (size_t i = plan.from; i < ops.size(); ++i) {
        for (const PixelRect& t : plan.tangles) {
            if (ops[i].bounds.Intersects(t)) {
                ++again;
                break;
            }
        }
    }
    // When most of what changed is tangled (pictures changing between still faces and
    // shades, all over the board) the layer would be drawn and then drawn over again:
    // the frame is drawn straight instead, and the layer is left as it is for later frames.
    if (again * 2 >= ops.size() - plan.from) {
        plan.layered = false;
        plan.straight = true;
    }
}

void FrameCompositor::UpdateStillLayer(const std::vector<DrawOp>& ops, const PixelRect& whole,
                                       const StillPlan& plan) {
    catchUpRow_ = -1;
    const std::vector<uint32_t>& layer = plan.layer;
    DirtyRects stale(whole);
    std::vector<uint32_t> kept(layer.size(), 0);
    size_t common = 0;
    while (stillValid_ && common < stillSeen_.size() && common < layer.size() &&
           stillSeen_[common].key == ops[layer[common]].key)
        ++common;
    if (stillValid_ && common == stillSeen_.size()) {
        // Draws that came to rest after everything already in the layer go on top of it.
        IntoStillLayer();
        for (size_t j = common; j < layer.size(); ++j) {
            Replay(ops[layer[j]], ops[layer[j]].bounds, true);
            stats_.stillPixels += ops[layer[j]].bounds.Area();
        }
        OutOfStillLayer();
    } else if (stillValid_) {
        Match(
            stillSeen_, layer.size(), [&](size_t j) { return ops[layer[j]].key; },
            [&](size_t j) { return ops[layer[j]].bounds; }, &kept, &stale);
    } else {
        stale.Add(whole);
    }
    if (!stale.Empty()) {
        IntoStillLayer();
        for (const PixelRect& r : stale.Rects()) {
            for (uint32_t i : layer) {
                if (ops[i].bounds.Intersects(r)) Replay(ops[i], r, true);
            }
        }
        OutOfStillLayer();
        stats_.stillPixels = stale.Area();
    }
    stillSeen_.clear();
    for (uint32_t i : layer) stillSeen_.push_back({ops[i].key, ops[i].bounds, 0});
    stillValid_ = true;
}

void FrameCompositor::DrawChanged(const std::vector<DrawOp>& ops, const DirtyRects& screen,
                                  const StillPlan& plan) {
    // A changed rectangle is the layer with what moves drawn over it, and its tangle again.
    clipSet_ = {-1, -1, 0, 0};
    for (size_t k = 0; k < screen.Rects().size(); ++k) {
        const PixelRect& r = screen.Rects()[k];
        const PixelRect tangled = plan.layered ? plan.tangles[k] : r;
        if (plan.layered) {
            CopyStillLayer(r);
            for (uint32_t i : plan.movers) {
                if (ops[i].bounds.Intersects(r)) Replay(ops[i], r, false);
            }
        }
        if (!tangled.Empty()) {
            ++stats_.direct;
            for (size_t i = plan.from; i < ops.size(); ++i) {
                if (ops[i].bounds.Intersects(tangled)) Replay(ops[i], tangled, false);
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = {-1, -1, 0, 0};
}

void FrameCompositor::CatchUpStillLayer(const std::vector<DrawOp>& ops, const PixelRect& whole) {
    // Nothing on screen changes: the draws that came to rest since the layer was last brought up
    // to date join it now, so the next change (the first tap after the level settles) draws only
    // what it moves instead of the layer whole.
    const StillPlan plan = SplitStillFromMoving(ops, whole);
    if (!plan.layered) return;
    if (catchUpRow_ < 0) {
        bool behind = !stillValid_ || stillSeen_.size() != plan.layer.size();
        for (size_t j = 0; !behind && j < plan.layer.size(); ++j)
            behind = stillSeen_[j].key != ops[plan.layer[j]].key;
        if (!behind) return;
        if (stillValid_) {
            const auto start = std::chrono::steady_clock::now();
            UpdateStillLayer(ops, whole, plan);
            stats_.rasterMs = MsSince(start);
            return;
        }
        catchUpRow_ = 0;
        catchUpKeys_.clear();
    }
    // A layer made from nothing is made a band of rows a quiet frame, so none of those frames
    // costs as much as the whole layer; should the draws at rest change meanwhile, it starts over.
    std::vector<uint64_t> keys;
    keys.reserve(plan.layer.size());
    for (uint32_t i : plan.layer) keys.push_back(ops[i].key);
    if (keys != catchUpKeys_) {
        catchUpKeys_ = std::move(keys);
        catchUpRow_ = 0;
    }
    const int rows = (whole.h + CATCH_UP_BANDS - 1) / CATCH_UP_BANDS;
    const PixelRect band = PixelRect{0, catchUpRow_, whole.w, rows}.Intersection(whole);
    const auto start = std::chrono::steady_clock::now();
    IntoStillLayer();
    for (uint32_t i : plan.layer) {
        if (ops[i].bounds.Intersects(band)) Replay(ops[i], band, true);
    }
    OutOfStillLayer();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = {-1, -1, 0, 0};
    stats_.stillPixels = band.Area();
    stats_.rasterMs = MsSince(start);
    catchUpRow_ += rows;
    if (catchUpRow_ < whole.h) return;
    stillSeen_.clear();
    for (uint32_t i : plan.layer) stillSeen_.push_back({ops[i].key, ops[i].bounds, 0});
    stillValid_ = true;
    catchUpRow_ = -1;
    catchUpKeys_.clear();
}

void FrameCompositor::AskForFrames(const std::vector<DrawOp>& ops, const PixelRect& whole) {
    // A picture sampled roughly is drawn smooth a frame or two after it holds its size: those
    // frames must come even when nothing else moves (for a few frames, should one never be).
    for (const DrawnOp& op : previous_) {
        if (op.rough && op.age < 8) {
            Runtime::RequestRedraw();
            return;
        }
    }
    // Draws covering much of the screen that have not rested long enough to join the still layer
    // (the board once the level's opening ends, a popup's card once it is up): the few frames
    // that let them join come too, so they join in a quiet frame.
    if (!software_) return;
    if (catchUpRow_ >= 0) {
        Runtime::RequestRedraw();
        return;
    }
    int64_t waiting = 0;
    for (size_t i = Cover(ops, whole.w, whole.h, software_); i < ops.size(); ++i) {
        if (previous_[i].age < STILL_FRAMES && !Veil(ops[i], whole)) waiting += ops[i].bounds.Area();
    }
    if (waiting * 8 >= whole.Area()) Runtime::RequestRedraw();
}

}  // namespace engine
