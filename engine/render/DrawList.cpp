/*
 * Turns the draws of a frame into a list of DrawOps that can be compared by key and replayed
 * later. Begin empties the list and makes it the recording one; Copy, CopyEx and Fill then each
 * push an op carrying the current clip, fill it in and give Finish the rectangle it may reach.
 * Finish cuts that to the frame and the clip, computes the key and drops an op that cannot show.
 * End stops the recording but leaves the ops readable.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// One list records at a time: a Begin on another list takes over, and End clears this only for the
// list that still holds it.
DrawList* recording = nullptr;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t Bits(float f) {
    // The exact bits are hashed, so 0 and -0 give different keys; that can cost a redraw but not
    // hide a change.
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

uint64_t KeyOf(const DrawOp& op) {
    uint64_t h = static_cast<uint64_t>(op.kind) + 1;
    if (op.texture) h = Mix(Mix(h, op.texture->Id()), op.texture->Stamp());
    // Going through uint32_t stops a negative y from spreading its sign bits over the half that
    // holds x.
    h = Mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(op.source.x)) << 32) |
                   static_cast<uint32_t>(op.source.y));
    h = Mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(op.source.w)) << 32) |
                   static_cast<uint32_t>(op.source.h));
    for (float f : op.dst) h = Mix(h, Bits(f));
    h = Mix(h, Bits(op.angle));
    // SDL's flip bits are 1 and 2, so 0x100 for blend cannot collide with them.
    h = Mix(h, static_cast<uint64_t>(op.flip) | (op.blend ? 0x100u : 0u));
    uint32_t colour = 0;
    std::memcpy(&colour, op.rgba, 4);
    h = Mix(h, colour);
    if (op.clipped) {
        h = Mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(op.clip.x)) << 32) |
                       static_cast<uint32_t>(op.clip.y));
        h = Mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(op.clip.w)) << 32) |
                       static_cast<uint32_t>(op.clip.h));
    }
    return h;
}

// The clamp keeps the cast within int, where overflow would be undefined, and leaves room for the
// pixels the callers add.
int Floor(float v) { return static_cast<int>(std::floor(std::clamp(v, -1e8f, 1e8f))); }
int Ceil(float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e8f, 1e8f))); }

}  // namespace

PixelRect PixelRect::Intersection(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(Right(), o.Right()), y1 = std::min(Bottom(), o.Bottom());
    // Rectangles that only touch share no pixel: spans 0 to 10 and 10 to 20 give x0 = x1 = 10, so
    // the result is empty.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    // An empty rectangle is left out, or its position would stretch the union.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(Right(), o.Right()), y1 = std::max(Bottom(), o.Bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

DrawList* DrawList::Recording() { return recording; }

void DrawList::Begin(int width, int height) {
    ops_.clear();
    width_ = width;
    height_ = height;
    clipped_ = false;
    clip_ = {};
    recording = this;
}

void DrawList::End() {
    if (recording == this) recording = nullptr;
}

DrawOp& DrawList::Push(DrawOp::Kind kind) {
    // The reference holds only until the next push, which may move the vector's storage.
    DrawOp& op = ops_.emplace_back();
    op.kind = kind;
    op.clipped = clipped_;
    op.clip = clip_;
    return op;
}

DrawOp& DrawList::PushPicture(DrawOp::Kind kind, const Texture& texture, SDL_Texture* native,
                              PixelRect source, const float dst[4], const uint8_t rgba[4]) {
    DrawOp& op = Push(kind);
    op.texture = texture.weak_from_this().lock();
    op.native = native;
    op.source = source;
    std::copy(dst, dst + 4, op.dst);
    std::copy(rgba, rgba + 4, op.rgba);
    return op;
}

void DrawList::Finish(DrawOp& op, PixelRect reach) {
    PixelRect bounds = reach.Intersection({0, 0, width_, height_});
    if (op.clipped) bounds = bounds.Intersection(op.clip);
    op.bounds = bounds;
    // The key is taken from the finished op, so callers set angle, flip, colour and blend before
    // they call Finish.
    op.key = KeyOf(op);
    // Nothing of it can show: it would only cost a comparison next frame.
    if (bounds.Empty()) ops_.pop_back();
}

void DrawList::Copy(const Texture& texture, SDL_Texture* native, PixelRect source, const float dst[4],
                    const uint8_t rgba[4]) {
    DrawOp& op = PushPicture(DrawOp::Kind::Copy, texture, native, source, dst, rgba);
    // The renderer cuts a float rectangle down to whole pixels; one pixel either side covers it.
    const int x0 = Floor(dst[0]) - 1, y0 = Floor(dst[1]) - 1;
    // With x 10.5 and width 4 the reach runs from 9 to 16, around a picture from 10.5 to 14.5.
    Finish(op, {x0, y0, Ceil(dst[2]) + 3, Ceil(dst[3]) + 3});
}

void DrawList::CopyEx(const Texture& texture, SDL_Texture* native, PixelRect source, const float dst[4],
                      const uint8_t rgba[4], float angle, int flip) {
    DrawOp& op = PushPicture(DrawOp::Kind::CopyEx, texture, native, source, dst, rgba);
    op.angle = angle;
    op.flip = flip;
    // Turned about its centre: the reach is the circle through the corners.
    const float cx = dst[0] + dst[2] / 2, cy = dst[1] + dst[3] / 2;
    // A 30 by 40 picture has a diagonal of 50, so r is 25 + 2 = 27 whatever the angle.
    const float r = std::sqrt(dst[2] * dst[2] + dst[3] * dst[3]) / 2 + 2;
    Finish(op, {Floor(cx - r), Floor(cy - r), Ceil(2 * r) + 1, Ceil(2 * r) + 1});
}

void DrawList::Fill(const PixelRect* rect, const uint8_t rgba[4], bool blend) {
    DrawOp& op = Push(DrawOp::Kind::Fill);
    const PixelRect whole{0, 0, width_, height_};
    const PixelRect area = rect ? *rect : whole;
    op.dst[0] = static_cast<float>(area.x), op.dst[1] = static_cast<float>(area.y);
    op.dst[2] = static_cast<float>(area.w), op.dst[3] = static_cast<float>(area.h);
    std::copy(rgba, rgba + 4, op.rgba);
    op.blend = blend;
    Finish(op, area);
}

void DrawList::SetClip(const PixelRect* clip) {
    // Null lifts the limit, while an empty rectangle still clips and makes Finish drop the ops
    // that follow.
    clipped_ = clip != nullptr;
    clip_ = clip ? *clip : PixelRect{};
}

}  // namespace engine
