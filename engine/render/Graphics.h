#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

class DrawList;
class FrameCompositor;
class TextureCache;

// Who draws: the graphics card (SDL's accelerated renderer) or the processor (SDL's
// software renderer straight into the window's framebuffer, no OpenGL library loaded).
enum class RendererMode { Auto, Software, Gpu };

struct GraphicsOptions {
    bool headless = false;
    RendererMode renderer = RendererMode::Software;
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
    // Off-screen at width x height in software, as tests and benchmarks draw.
    static std::unique_ptr<Graphics> OpenHeadless(int width, int height, std::string* error = nullptr);
    // "auto", "software", "gpu"; nullopt for anything else.
    static std::optional<RendererMode> ParseRenderer(const std::string& text);
    // Auto becomes Gpu only with a hardware GPU: a DRM render node and no request for
    // Mesa's software rasteriser (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER=llvmpipe/softpipe).
    // Without a GPU the accelerated renderer runs that rasteriser on the processor, which
    // costs far more memory and threads than drawing in software directly.
    static RendererMode Resolve(RendererMode asked, bool renderNodePresent, const char* alwaysSoftware,
                                const char* galliumDriver);
    // Resolve with this machine's /dev/dri and environment.
    static RendererMode ResolveHere(RendererMode asked);
    // Whether a window opens hidden and is shown with its first frame drawn, so it never
    // shows black (a desktop); a page's canvas is on the page from the start.
    static bool ShowsWithFirstFrameHere();

    // The graphics opened last and still alive, or none (tests of pure logic run without).
    static Graphics* Current();

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    bool Headless() const { return headless_; }
    // Software or Gpu, as opened.
    RendererMode Mode() const { return mode_; }
    int PixelWidth() const;
    int PixelHeight() const;

    TextureCache& Textures() { return *textures_; }
    // The frame being recorded and what draws it (only the changed part, in software).
    DrawList& Frame() { return *frame_; }
    FrameCompositor& Compositor() { return *compositor_; }
    // The next frame is drawn and shown whole (the window was uncovered, resized or refocused).
    void InvalidateFrame();

    // The colour of one pixel of what has been drawn so far (tests).
    Color PixelAt(int x, int y) const;
    // Every pixel drawn so far, ARGB, row by row (tests); empty when they cannot be read.
    std::vector<uint32_t> ReadFrame() const;

    // Shows the last frame: in a software window only the rectangles it changed.
    void Present();
    // Nothing moves and the game waits for the player: what only served the frames just drawn
    // (stretched copies of pictures, the allocator's freed pages) goes back to the system.
    void Rest();
    // Writes what the last frame drew as a PNG; false with a one-line reason on failure.
    bool SaveScreenshot(const std::string& path, std::string* error);

  private:
    Graphics() = default;
    bool CreateOffscreen(int width, int height, std::string* error);
    // Headless drawing through the accelerated renderer: a window of SDL's off-screen
    // driver (EGL, no display needed).
    bool CreateOffscreenGpu(const GraphicsOptions& options, std::string* error);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    bool headless_ = false;
    // Hidden until its first frame is drawn (ShowsWithFirstFrameHere).
    bool hidden_ = false;
    RendererMode mode_ = RendererMode::Software;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<DrawList> frame_;
    std::unique_ptr<FrameCompositor> compositor_;
};

}  // namespace engine
