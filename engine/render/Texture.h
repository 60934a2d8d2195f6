#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Texture;
struct SDL_Rect;

namespace engine {

// A picture on the renderer. Shared by every sprite and image that shows it; the SDL
// texture is freed with the last holder, or left alone when the renderer went first.
class Texture : public std::enable_shared_from_this<Texture> {
  public:
    Texture(SDL_Texture* native, int width, int height, std::string name, std::weak_ptr<void> renderer,
            bool placeholder = false, bool target = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The picture of a resource name (path under resources/ without extension, .png
    // or .jpg) from the current graphics' cache. A missing picture logs one line and
    // answers a visible placeholder; without graphics it answers an empty texture.
    static std::shared_ptr<Texture> Load(const std::string& name);
    // The same without the placeholder: nullptr, with one log line, when the picture is
    // missing, for callers that keep an empty slot (a theme's tiles).
    static std::shared_ptr<Texture> LoadIfPresent(const std::string& name);

    // The renderer's texture; a picture loaded from a file is read only now, on its first
    // use, so pictures of panels never opened hold no pixels.
    SDL_Texture* Native() const;
    // What reads the pixels on first use, with the held scales it chose.
    // atLeast: the screen pixels per picture pixel it is known to be drawn at (0: unknown).
    using Preparer = std::function<SDL_Texture*(float atLeast, float* heldX, float* heldY)>;
    void SetPreparer(Preparer preparer) { preparer_ = std::move(preparer); }
    // Reads the pixels now, held at least at scale (screen pixels per picture pixel) when that
    // is above the screen's: for a panel about to open, whose pictures rest larger than the
    // screen's scale, so it is read once, before its animation, not again when it rests.
    void PrepareFor(float scale) const;
    bool IsPrepared() const { return !preparer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    bool IsPlaceholder() const { return placeholder_; }
    bool IsTarget() const { return target_; }
    // Unique for the run, never reused: a new picture at a freed one's address is still new
    // to whoever compares frames.
    uint64_t Id() const { return id_; }
    // Bumped whenever the pixels change in place (a camera drawing into its target).
    uint32_t Stamp() const { return stamp_; }
    void Touch() { ++stamp_; }
    // Every pixel fully covers what lies below (the picture has no alpha channel).
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    // Plain white: a tinted copy of it is a flat rectangle of the tint.
    bool Flat() const { return flat_; }
    void SetFlat(bool flat) { flat_ = flat; }
    // Round about its centre (a soft dot): turning it changes nothing.
    bool Round() const { return round_; }
    void SetRound(bool round) { round_ = round; }

    // A picture may be held at fewer pixels than it has when the screen shows it smaller:
    // Width() and Height() stay the picture's own, and drawing maps its rectangles to the
    // pixels held. Scales are pixels held per picture pixel, at most 1.
    float HeldScaleX() const { return heldX_; }
    float HeldScaleY() const { return heldY_; }
    // A rectangle in picture pixels as a rectangle of the pixels held.
    SDL_Rect ToHeld(const SDL_Rect& picture) const;
    // Drawing reports the largest screen pixels per picture pixel it needed, so a picture
    // shown larger than it is held can be prepared again from its file.
    void NoteDrawnScale(float scale) const {
        if (scale > drawnScale_) drawnScale_ = scale;
    }
    float DrawnScale() const { return drawnScale_; }
    // Ends a frame's watch on the drawn scale: answers the frames in a row (this one
    // included) it has been drawn at the same scale, and starts the next frame's watch.
    int EndFrameScale() const;
    // Frames in a row drawn larger than held past the slack (kept by the cache).
    int FramesLarger() const { return framesLarger_; }
    void SetFramesLarger(int frames) const { framesLarger_ = frames; }
    // Puts in new pixels for the same picture (held at another scale).
    void ReplaceHeld(SDL_Texture* native, float heldX, float heldY);

  private:
    mutable SDL_Texture* native_ = nullptr;
    mutable Preparer preparer_;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::weak_ptr<void> renderer_;
    bool placeholder_ = false;
    bool target_ = false;
    uint64_t id_ = 0;
    mutable uint32_t stamp_ = 0;
    bool opaque_ = false;
    bool flat_ = false;
    bool round_ = false;
    mutable float heldX_ = 1;
    mutable float heldY_ = 1;
    mutable float drawnScale_ = 0;
    mutable float lastDrawnScale_ = 0;
    mutable int steadyFrames_ = 0;
    mutable int framesLarger_ = 0;
};

}  // namespace engine
