/*
 * Opens an SDL window or an off-screen surface with a renderer on it, carries finished frames to
 * the display, and reads frames back as pixels or a PNG file. Open tries the GPU when told to,
 * falls back to software drawing, then builds the texture cache, the frame's draw list and the
 * compositor on whichever renderer came out. From then on the mode the renderer reports decides
 * how the compositor draws, and Present follows the compositor: a partial frame hands over just
 * the changed rectangles, while other frames go through SDL's own present. The most recently
 * opened instance is reachable through a file-wide pointer.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameCompositor.h"
#include "engine/render/ScaledTextures.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// Borrowed, not owned: set as the last step of a successful Open and cleared when that same
// instance is destroyed.
Graphics* current = nullptr;
}

Graphics* Graphics::Current() { return current; }

// The match is exact and case-sensitive, so "GPU" or an empty string gives nullopt and the caller
// decides what to do.
std::optional<RendererMode> Graphics::ParseRenderer(const std::string& text) {
    if (text == "auto") return RendererMode::Auto;
    if (text == "software") return RendererMode::Software;
    if (text == "gpu") return RendererMode::Gpu;
    return std::nullopt;
}

// An explicit choice wins over everything else. For Auto, a missing render node means software,
// then either variable may force it: alwaysSoftware "1" gives Software, while null, "", "0" and
// "false" count as unset and go on to the driver name. It reads no environment itself, so the
// outcome depends on the arguments alone.
RendererMode Graphics::Resolve(RendererMode asked, bool renderNodePresent, const char* alwaysSoftware,
                               const char* galliumDriver) {
    if (asked != RendererMode::Auto) return asked;
    if (!renderNodePresent) return RendererMode::Software;
    const std::string forced = alwaysSoftware ? alwaysSoftware : "";
    if (!forced.empty() && forced != "0" && forced != "false") return RendererMode::Software;
    const std::string gallium = galliumDriver ? galliumDriver : "";
    if (gallium == "llvmpipe" || gallium == "softpipe" || gallium == "swr") return RendererMode::Software;
    return RendererMode::Gpu;
}

// Returns null on failure and fills error if one was given. Each early return drops g, whose
// destructor releases whatever had been created by then, so handles are stored in members as soon
// as they exist.
std::unique_ptr<Graphics> Graphics::Open(const GraphicsOptions& options, std::string* error) {
    std::unique_ptr<Graphics> g(new Graphics());
    g->headless_ = options.headless;
    // Without it scaled and rotated sprites look jagged; it must precede every texture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
        return nullptr;
    }
    // Only an explicit Gpu counts here: a mode still at Auto is drawn in software, so Auto has to
    // go through Resolve first.
    const bool gpu = options.renderer == RendererMode::Gpu;
    if (options.headless && gpu) {
        if (!g->CreateOffscreenGpu(options, error)) return nullptr;
    } else if (options.headless) {
        if (!g->CreateOffscreen(options.width, options.height, error)) return nullptr;
    } else {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        // Software drawing goes straight into the window's own framebuffer; left on, SDL
        // would copy it through an accelerated renderer and load OpenGL after all.
        if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = std::string("no display available (") + SDL_GetError() + "); use --headless";
            return nullptr;
        }
        // SDL falls back to drawing nowhere when it finds no screen; a player would see
        // nothing at all, so that only counts when someone asked for it by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        // With the variable unset, landing on "dummy" is an error; with SDL_VIDEODRIVER=dummy, in
        // any letter case, the same driver is accepted.
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
            !(asked && SDL_strcasecmp(asked, driver) == 0)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            if (error) *error = "no display available; use --headless";
            return nullptr;
        }
        // A window created hidden stays so until the first Present, which shows it.
        g->hidden_ = ShowsWithFirstFrameHere();
        g->window_ = SDL_CreateWindow(
            options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
            options.height,
            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (g->hidden_ ? SDL_WINDOW_HIDDEN : 0));
        if (!g->window_) {
            if (error) *error = std::string("no display available (") + SDL_GetError() + "); use --headless";
            return nullptr;
        }
        if (gpu) {
            g->renderer_ = SDL_CreateRenderer(
                g->window_, -1,
                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
            if (!g->renderer_) {
                Log::Write(std::string("Graphics: no GPU renderer (") + SDL_GetError() +
                           "), drawing in software");
                // The earlier hint was skipped because the GPU was asked for; it has to be in
                // place before the software renderer takes the window's framebuffer.
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            }
        }
        // Reached both when software was asked for and when the GPU renderer could not be made.
        if (!g->renderer_) {
            g->renderer_ =
                SDL_CreateRenderer(g->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!g->renderer_) {
            if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
            return nullptr;
        }
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(g->renderer_, &info) == 0) {
        // Taken from the renderer itself, not from the options, because either GPU path may have
        // fallen back to software.
        g->mode_ = (info.flags & SDL_RENDERER_SOFTWARE) ? RendererMode::Software : RendererMode::Gpu;
        Log::Write(std::string("Graphics: drawing with the ") + (info.name ? info.name : "?") + " renderer");
    }
    SDL_SetRenderDrawBlendMode(g->renderer_, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        if (error) *error = std::string("cannot start the font engine: ") + TTF_GetError();
        return nullptr;
    }
    g->textures_ = std::make_unique<TextureCache>(g->renderer_);
    // The compositor must know the layout of the pixels it really draws into, so in software the
    // format of the actual surface replaces this default.
    Uint32 screenFormat = SDL_PIXELFORMAT_ARGB8888;
    if (g->offscreen_) {
        screenFormat = g->offscreen_->format->format;
    } else if (g->window_ && g->mode_ == RendererMode::Software) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(g->window_)) screenFormat = surface->format->format;
    }
    g->frame_ = std::make_unique<DrawList>();
    g->compositor_ =
        std::make_unique<FrameCompositor>(g->renderer_, g->mode_ == RendererMode::Software, screenFormat);
    if (g->mode_ == RendererMode::Software) {
        // The raw pointer stays good because this object owns the compositor that holds the
        // callback, and moving the unique_ptr does not move the object. The window surface is
        // asked for on each call since SDL replaces it after a resize, leaving an old pointer
        // dangling.
        Graphics* self = g.get();
        g->compositor_->SetScreenSurface([self]() -> SDL_Surface* {
            if (self->offscreen_) return self->offscreen_;
            return self->window_ ? SDL_GetWindowSurface(self->window_) : nullptr;
        });
    }
    Screen::SetSize(g->PixelWidth(), g->PixelHeight());
    // Set last, so a failed Open leaves an earlier instance current.
    current = g.get();
    return g;
}

std::unique_ptr<Graphics> Graphics::OpenHeadless(int width, int height, std::string* error) {
    GraphicsOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    std::string ignored;
    return Open(options, error ? error : &ignored);
}

// Returns false only when the software fallback fails too; a missing display or GPU is logged, not
// reported as an error.
bool Graphics::CreateOffscreenGpu(const GraphicsOptions& options, std::string* error) {
    // SDL's off-screen driver opens an EGL context without any display.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Write(std::string("Graphics: no off-screen display (") + SDL_GetError() +
                   "), drawing in software");
        return CreateOffscreen(options.width, options.height, error);
    }
    window_ = SDL_CreateWindow(options.title.c_str(), 0, 0, options.width, options.height, SDL_WINDOW_HIDDEN);
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_) return true;
    Log::Write(std::string("Graphics: no off-screen GPU renderer (") + SDL_GetError() +
               "), drawing in software");
    // The member is cleared as well, since Present and the destructor take a non-null window_ as
    // one to use.
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    return CreateOffscreen(options.width, options.height, error);
}

bool Graphics::CreateOffscreen(int width, int height, std::string* error) {
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!offscreen_) {
        if (error) *error = std::string("cannot create the off-screen surface: ") + SDL_GetError();
        return false;
    }
    // The renderer draws into the surface without owning it, so the surface must outlive it.
    renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
    if (!renderer_) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Order matters: what was built on the renderer goes before it, and the renderer goes before the
// surface or window it draws into.
Graphics::~Graphics() {
    if (current == this) current = nullptr;
    frame_.reset();
    compositor_.reset();
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (window_) SDL_DestroyWindow(window_);
}

int Graphics::PixelWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Graphics::PixelHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Unpacks ARGB into red, green, blue, alpha from 0 to 1: 0xFF336699 gives 0.2, 0.4, 0.6, 1. A
// failed read gives transparent black.
Color Graphics::PixelAt(int x, int y) const {
    Uint32 pixel = 0;
    const SDL_Rect r{x, y, 1, 1};
    if (!renderer_ || SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0)
        return {0, 0, 0, 0};
    return {static_cast<float>((pixel >> 16) & 255) / 255.0f, static_cast<float>((pixel >> 8) & 255) / 255.0f,
            static_cast<float>(pixel & 255) / 255.0f, static_cast<float>((pixel >> 24) & 255) / 255.0f};
}

// Rows follow each other without padding, so pixel (x, y) is at y * w + x. The result is empty
// when there is no renderer, no area or the read fails.
std::vector<uint32_t> Graphics::ReadFrame() const {
    const int w = PixelWidth(), h = PixelHeight();
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (!renderer_ || pixels.empty() ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return {};
    return pixels;
}

void Graphics::InvalidateFrame() {
    if (compositor_) compositor_->Invalidate();
}

void Graphics::Rest() {
    // Done before the trim below, so that heap memory released here can go back to the system too.
    if (compositor_ && compositor_->Scaled()) compositor_->Scaled()->LetGo();
#ifdef __GLIBC__
    // Scene changes and decoding free more than they keep: without this the freed pages stay
    // counted against the game while it sits at a menu.
    malloc_trim(0);
#endif
}

// SDL queues draw commands, so both paths that bypass SDL_RenderPresent flush first; otherwise the
// window would be handed pixels not yet drawn.
void Graphics::Present() {
    if (!renderer_) return;
    if (window_ && hidden_) {
        // The first frame is drawn: the window maps with it (SDL waits for the map), so the
        // player never sees it black; the whole frame goes to it at once.
        hidden_ = false;
        SDL_ShowWindow(window_);
        if (compositor_ && compositor_->Partial()) {
            SDL_RenderFlush(renderer_);
            SDL_UpdateWindowSurface(window_);
            return;
        }
    }
    if (window_ && compositor_ && compositor_->Partial()) {
        // The software rasteriser draws straight into the window's pixels; only what changed
        // needs handing to the display.
        SDL_RenderFlush(renderer_);
        std::vector<SDL_Rect> rects;
        for (const PixelRect& r : compositor_->Changed()) rects.push_back({r.x, r.y, r.w, r.h});
        // A frame that changed nothing hands nothing over, and the display keeps showing the last
        // one.
        if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        return;
    }
    SDL_RenderPresent(renderer_);
}

bool Graphics::SaveScreenshot(const std::string& path, std::string* error) {
    SDL_Surface* shot = nullptr;
    if (offscreen_) {
        // Borrowed from the member, unlike the copy made below, which is why the later free checks
        // which one it is.
        shot = offscreen_;
    } else {
        const int w = PixelWidth(), h = PixelHeight();
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                          shot->pitch) != 0) {
            if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
    }
    // The frame itself is opaque; a PNG with its alpha channel would look washed out.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    if (shot != offscreen_) SDL_FreeSurface(shot);
    // A failed conversion leaves opaque null, which skips the save and ends in the same error as a
    // failed write.
    const bool ok = opaque && IMG_SavePNG(opaque, path.c_str()) == 0;
    if (!ok && error) *error = "cannot write " + path + ": " + SDL_GetError();
    if (opaque) SDL_FreeSurface(opaque);
    return ok;
}

}  // namespace engine
