#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

class TextureCache;

struct GraphicsOptions {
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title = "Tessera";
};

// The one window (or off-screen surface) and renderer of the process. Textures
// belong to the renderer, so their cache lives and dies with it.
class Graphics {
  public:
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Opens the display; on failure returns none and puts a one-line reason in error.
    static std::unique_ptr<Graphics> Open(const GraphicsOptions& options, std::string* error);
    // The graphics opened last and still alive, or none (tests of pure logic run without).
    static Graphics* Current();

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    bool Headless() const { return headless_; }
    int PixelWidth() const;
    int PixelHeight() const;

    TextureCache& Textures() { return *textures_; }

    // The colour of one pixel of what has been drawn so far (tests).
    Color PixelAt(int x, int y) const;

    void Present();
    // Writes what the last frame drew as a PNG; false with a one-line reason on failure.
    bool SaveScreenshot(const std::string& path, std::string* error);

  private:
    Graphics() = default;
    bool CreateOffscreen(int width, int height, std::string* error);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    bool headless_ = false;
    std::unique_ptr<TextureCache> textures_;
};

}  // namespace engine
