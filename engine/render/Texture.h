#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Texture;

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

    SDL_Texture* Native() const { return native_; }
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

  private:
    SDL_Texture* native_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::weak_ptr<void> renderer_;
    bool placeholder_ = false;
    bool target_ = false;
    uint64_t id_ = 0;
    uint32_t stamp_ = 0;
    bool opaque_ = false;
    bool flat_ = false;
};

}  // namespace engine
