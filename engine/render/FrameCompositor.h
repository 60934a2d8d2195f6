#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class ScaledTextures;

// What comparing frames needs to know of a draw that is gone.
struct DrawnOp {
    uint64_t key;
    PixelRect bounds;
    // Frames in a row it has been drawn the same.
    uint32_t age = 0;
    // Drawn from a picture at another size, sampled at the nearest pixel.
    bool rough = false;
};

// Rectangles of a frame that must be drawn again, kept few: overlapping or close ones merge.
class DirtyRects {
  public:
    explicit DirtyRects(PixelRect frame) : frame_(frame) {}
    void Add(PixelRect r);
    const std::vector<PixelRect>& Rects() const { return rects_; }
    bool Empty() const { return rects_.empty(); }
    int64_t Area() const;

  private:
    PixelRect frame_;
    std::vector<PixelRect> rects_;
};

// What a frame cost the rasteriser and how much of it was drawn again.
struct FrameStats {
    int ops = 0;              // draws in the frame
    int drawn = 0;            // draws replayed on screen or into the still layer
    int64_t pixels = 0;       // pixels of the screen drawn again
    int rects = 0;            // changed rectangles
    bool full = false;        // the whole frame was drawn
    int direct = 0;           // changed rectangles drawn without the still layer
    int64_t stillPixels = 0;  // pixels of the still layer brought up to date
    double rasterMs = 0;      // wall time inside the rasteriser (drawing, copying the still layer)
};

// Draws a recorded frame. With the GPU everything is drawn every frame. In software the
// frame is compared with the last one and only the changed rectangles are drawn again; the
// draws that did not change since the last frame (the board at rest, the panels) live in a
// still layer of screen size, brought up to date where it changed, so a changed rectangle
// costs one copy of that layer plus whatever moves.
class FrameCompositor {
  public:
    // software: the rasteriser keeps the last frame in place (the window's own pixels or an
    // off-screen surface) and pays for every pixel; screenFormat: the pixel format it draws into.
    FrameCompositor(SDL_Renderer* renderer, bool software, uint32_t screenFormat);
    ~FrameCompositor();
    FrameCompositor(const FrameCompositor&) = delete;
    FrameCompositor& operator=(const FrameCompositor&) = delete;

    void Draw(const DrawList& frame);
    // Draws the frame whole, leaving what the next Draw compares with alone: the picture a
    // partial frame must match (tests).
    void DrawReference(const DrawList& frame);
    // The next frame is drawn whole (the window was uncovered or resized).
    void Invalidate() { invalid_ = true; }
    bool Partial() const { return partial_; }
    // Where the last frame changed the screen (all of it after a whole frame).
    const std::vector<PixelRect>& Changed() const { return changed_; }
    const FrameStats& LastStats() const { return stats_; }
    ScaledTextures* Scaled() { return scaled_.get(); }
    // The pixels the software rasteriser draws the screen into, for blends done by hand.
    void SetScreenSurface(std::function<SDL_Surface*()> screen) { screen_ = std::move(screen); }
    // false: every frame drawn whole, as a reference for tests and benchmarks (software only).
    void SetPartial(bool partial);

  private:
    // How a frame is drawn over the still layer: the draws from the last one covering the
    // frame, each either in the layer or moving over it.
    struct StillPlan {
        size_t from = 0;
        // Drawn as the layer plus what moves; otherwise every draw straight.
        bool layered = false;
        // Drawn straight because the layer would be drawn over again: the layer stays for later.
        bool straight = false;
        std::vector<uint32_t> layer;
        std::vector<uint32_t> movers;
        // Per changed rectangle, where a still draw lies over a moving one.
        std::vector<PixelRect> tangles;
    };

    // The phases of a partial frame, in order.
    // Pairs the frame's draws with the last frame's: where they differ, with each draw's age.
    DirtyRects FindChanges(const std::vector<DrawOp>& ops, const PixelRect& whole, bool full);
    // Which draws have rested long enough to be drawn from the still layer.
    StillPlan SplitStillFromMoving(const std::vector<DrawOp>& ops, const PixelRect& whole);
    // Where order forces a changed rectangle's still draws over moving ones to be drawn again;
    // when that is most of the frame, the frame goes straight.
    void FindTangles(const std::vector<DrawOp>& ops, const DirtyRects& screen, StillPlan& plan);
    // Brings the still layer up to date where its draws changed.
    void UpdateStillLayer(const std::vector<DrawOp>& ops, const PixelRect& whole, const StillPlan& plan);
    // The changed rectangles onto the screen.
    void DrawChanged(const std::vector<DrawOp>& ops, const DirtyRects& screen, const StillPlan& plan);
    // In a frame that changes nothing on screen: the still layer brought up to date with the
    // draws that have come to rest.
    void CatchUpStillLayer(const std::vector<DrawOp>& ops, const PixelRect& whole);
    // Keeps frames coming while a roughly sampled picture waits to be drawn smooth, or while much
    // of the screen waits to join the still layer.
    void AskForFrames(const std::vector<DrawOp>& ops, const PixelRect& whole);
    // A large see-through draw, kept out of the still layer.
    static bool Veil(const DrawOp& op, const PixelRect& whole);

    void SetClip(const PixelRect& clip);
    // A flat rectangle, within clip; blended or replacing what is there.
    void Fill(const DrawOp& op, const PixelRect& clip, bool blend);
    // A picture copied pixel for pixel onto the screen at full strength, or an opaque one at part
    // strength, blended here from its own pixels; false when it cannot be (the rasteriser draws it).
    bool HandCopy(SDL_Texture* texture, const SDL_Rect& src, const PixelRect& dst, const PixelRect& clip,
                  const uint8_t rgba[4], bool opaque);
    // still: the draw did not change since the last frame (its stretched picture is worth keeping).
    void Replay(const DrawOp& op, const PixelRect& area, bool still);
    void DrawFull(const DrawList& frame);
    // The still layer is pixels of the screen's size and layout, drawn into by lending them to
    // the screen's surface.
    bool EnsureStillLayer(int w, int h);
    void IntoStillLayer();
    void OutOfStillLayer();
    void CopyStillLayer(const PixelRect& r);

    SDL_Renderer* renderer_;
    bool software_;
    bool partial_;
    uint32_t screenFormat_;
    bool invalid_ = true;
    int width_ = 0;
    int height_ = 0;
    std::vector<DrawnOp> previous_;
    std::vector<DrawnOp> stillSeen_;
    bool stillValid_ = false;
    std::vector<uint8_t> still_;
    int stillW_ = 0;
    int stillH_ = 0;
    int stillPitch_ = 0;
    SDL_Surface* lent_ = nullptr;
    void* screenPixels_ = nullptr;
    std::unique_ptr<ScaledTextures> scaled_;
    std::vector<PixelRect> changed_;
    std::function<SDL_Surface*()> screen_;
    FrameStats stats_;
    bool reference_ = false;
    // The ops of the frame Draw is drawing (previous_ holds their DrawnOp at the same index).
    const DrawOp* frameOps_ = nullptr;
    // A scaled hand copy's source column per pixel, and the row of samples it gathers.
    std::vector<int> columns_;
    std::vector<uint32_t> samples_;
    // The next row of a still layer being made in quiet frames (-1: none is), and the draws it
    // is made of.
    int catchUpRow_ = -1;
    std::vector<uint64_t> catchUpKeys_;
    // The clip last handed to the renderer (x < 0: none known).
    PixelRect clipSet_{-1, -1, 0, 0};
};

}  // namespace engine
