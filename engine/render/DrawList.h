#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// A rectangle of whole pixels, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(w) * h; }
    bool Intersects(const PixelRect& o) const {
        return !Empty() && !o.Empty() && x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
    }
    PixelRect Intersection(const PixelRect& o) const;
    PixelRect Union(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// One thing the renderer is asked to draw, kept so that the next frame can tell what changed.
struct DrawOp {
    enum class Kind : uint8_t { Copy, CopyEx, Fill };
    Kind kind = Kind::Copy;
    // Keeps the picture alive until the frame has been drawn.
    std::shared_ptr<const Texture> texture;
    SDL_Texture* native = nullptr;
    PixelRect source;
    float dst[4] = {0, 0, 0, 0};  // x, y, w, h in pixels
    float angle = 0;              // degrees, clockwise on screen
    int flip = 0;                 // SDL_RendererFlip bits
    uint8_t rgba[4] = {255, 255, 255, 255};
    bool blend = true;  // fills: blend, or replace what is there
    bool clipped = false;
    PixelRect clip;
    // Every pixel the op can touch, clip included.
    PixelRect bounds;
    // Equal keys draw equal pixels (same picture and content, place, colour, clip).
    uint64_t key = 0;
};

// The draws of one frame in order. While a list records, the painter's draws land in it
// instead of on the renderer, so a frame can be compared with the last one and only its
// changed part drawn again.
class DrawList {
  public:
    // The list recording now, or none: then draws go straight to the renderer.
    static DrawList* Recording();

    // Starts recording a frame of width × height pixels (pixels outside never change).
    void Begin(int width, int height);
    void End();

    void Copy(const Texture& texture, SDL_Texture* native, PixelRect source, const float dst[4],
              const uint8_t rgba[4]);
    void CopyEx(const Texture& texture, SDL_Texture* native, PixelRect source, const float dst[4],
                const uint8_t rgba[4], float angle, int flip);
    // A flat rectangle; none means the whole frame.
    void Fill(const PixelRect* rect, const uint8_t rgba[4], bool blend);
    // Limits the ops that follow to a rectangle; none lifts the limit.
    void SetClip(const PixelRect* clip);

    const std::vector<DrawOp>& Ops() const { return ops_; }
    std::vector<DrawOp>& Ops() { return ops_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    DrawOp& Push(DrawOp::Kind kind);
    // A copy of a picture, either kind: all but its turn and its reach.
    DrawOp& PushPicture(DrawOp::Kind kind, const Texture& texture, SDL_Texture* native, PixelRect source,
                        const float dst[4], const uint8_t rgba[4]);
    void Finish(DrawOp& op, PixelRect reach);

    std::vector<DrawOp> ops_;
    int width_ = 0;
    int height_ = 0;
    bool clipped_ = false;
    PixelRect clip_;
};

}  // namespace engine
