#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Pictures stretched once to the size they are drawn at, so that the software rasteriser
// copies them pixel for pixel instead of filtering every frame. A size asked for again in a
// later frame is kept (a new window size brings new ones; the old ones age out); a size seen
// only once (a picture scaling in) is let go soon, so an animation cannot push out the rest.
// A stretch of a picture that is gone, or that is held at another size now, goes at once.
class ScaledTextures {
  public:
    ScaledTextures(SDL_Renderer* renderer, int64_t keptPixels, int64_t passingPixels);
    ~ScaledTextures();
    ScaledTextures(const ScaledTextures&) = delete;
    ScaledTextures& operator=(const ScaledTextures&) = delete;

    // The op's picture, cut to its source and stretched to w × h; none when it cannot be made.
    // keep: the draw is at rest, so its size is kept at once. tinted: the op's tint and
    // strength are put into the pixels, so the copy blends without multiplying each pixel.
    SDL_Texture* Get(const DrawOp& op, int w, int h, bool keep, bool tinted = false);
    // What Get would answer, if it is made already; nothing is made. touch: it counts as used.
    SDL_Texture* Find(const DrawOp& op, int w, int h, bool tinted, bool touch);
    // Get for a draw in motion: a size is stretched only once it is asked for frames frames in
    // a row; a picture growing or shrinking every frame is drawn straight from its pixels.
    // lookOnly: answers what is made already and changes nothing (a reference drawing of a
    // frame drawn already must choose as that frame did).
    SDL_Texture* GetSteady(const DrawOp& op, int w, int h, bool lookOnly = false, int frames = 2);
    // The stretch Get would make, made for the caller, who destroys it; nothing is kept.
    SDL_Texture* MakeOnce(const DrawOp& op, int w, int h, bool tinted) {
        return op.native && w > 0 && h > 0 ? MakeReadable(op, w, h, tinted) : nullptr;
    }
    // Ages what was not used; call once per drawn frame.
    void EndFrame();
    // The game has come to rest and shows a finished still layer: every stretch goes, since
    // only a later change brings any of them back (and it makes again what it needs).
    void LetGo() { Clear(); }
    void Clear();
    void SetBudget(int64_t keptPixels, int64_t passingPixels);

    size_t Count() const { return entries_.size(); }
    int64_t Pixels() const { return keptPixels_ + passingPixels_; }
    // Stretches made since the start (a benchmark's check that a still screen makes none).
    int64_t Made() const { return made_; }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int64_t pixels = 0;
        int64_t lastFrame = 0;
        bool kept = false;
        // The picture it was stretched from, and its pixels' stamp then: once that picture is
        // gone or its pixels changed (read again larger), nothing asks for this stretch again.
        std::weak_ptr<const Texture> picture;
        bool ofPicture = false;
        uint32_t stamp = 0;
    };
    // In software, made from the picture's own pixels without drawing, and readable in turn.
    SDL_Texture* MakeReadable(const DrawOp& op, int w, int h, bool tinted);
    SDL_Texture* Keep(uint64_t key, const DrawOp& op, SDL_Texture* texture, int w, int h, bool keep);
    void Drop(std::unordered_map<uint64_t, Entry>::iterator it);
    void Evict(bool kept, int64_t budget);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    // Sizes asked for by GetSteady and not yet made, with the frame they were asked in.
    struct Asked {
        int64_t frame;
        int count;
    };
    std::unordered_map<uint64_t, Asked> asked_;
    int64_t frame_ = 0;
    int64_t keptPixels_ = 0;
    int64_t passingPixels_ = 0;
    int64_t keptBudget_;
    int64_t passingBudget_;
    int64_t made_ = 0;
};

}  // namespace engine
