#pragma once

#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

// Pictures by resource name, loaded once and shared; plus the textures the engine
// makes itself (text, camera targets, the plain white square for flat colours).
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();

    std::shared_ptr<Texture> Load(const std::string& name);
    // Pictures are held at the scale the screen shows the reference canvas at (a 1080 × 1920
    // picture takes a quarter of its pixels on a 540 × 960 window); one drawn larger than it
    // is held is read again from its file at the scale it is drawn at, once it has rested
    // there a few frames (or kept growing for half a second). Called once a frame, after the
    // frame is recorded. True when any was, so the caller draws again.
    bool Refine();
    // A texture of a surface's pixels (not cached; the caller keeps it).
    std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, const std::string& name);
    // A texture a camera can draw into.
    std::shared_ptr<Texture> CreateTarget(int width, int height, const std::string& name);
    std::shared_ptr<Texture> White();
    // A soft round dot, white with alpha fading to the rim: the default particle.
    std::shared_ptr<Texture> SoftDot();

    void Clear();
    // Forgets the pictures it found missing, so the next Load looks for their files again (they
    // may have arrived after the start, see Resources::ExpectLater). Holders of a placeholder
    // keep it until they load again.
    void ForgetMissing();
    std::size_t Size() const { return cache_.size(); }

  private:
    std::shared_ptr<Texture> Placeholder(const std::string& name);
    SDL_Texture* PlaceholderPixels();
    // The decoded picture of a resource, or nullptr.
    // A photo is decoded at no less than minScale of its size where that saves work (it can
    // come out smaller than its header says; callers scale by the surface's own size).
    static SDL_Surface* Decode(const std::string& name, float minScale = 1);
    // A texture of the surface held at scale (at most 1), with its held scales.
    SDL_Texture* Prepare(SDL_Surface* surface, float scale, float* heldX, float* heldY);

    SDL_Renderer* renderer_;
    // Textures hold a weak copy: once this goes, they know the renderer is gone.
    std::shared_ptr<void> alive_;
    std::map<std::string, std::shared_ptr<Texture>> cache_;
    std::shared_ptr<Texture> white_;
    std::shared_ptr<Texture> softDot_;
};

}  // namespace engine
