#include "engine/app/Application.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Util.h"
#include "engine/AppLifecycle.h"
#include "engine/Audio.h"
#include "engine/DataFolder.h"
#include "engine/InstallLayout.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Controllers.h"
#include "engine/app/DesktopMotion.h"
#include "engine/app/FrameRenderer.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Platform.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptRunner.h"
#include "engine/render/DesktopNotification.h"
#include "engine/render/Graphics.h"
#include "engine/render/Haptics.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

constexpr const char* PROGRAM = "tessera";

// Resources go through SDL's files, which on a phone read the package's assets.
void ReadResourcesThroughSdl() {
    Resources::FileReader reader;
    reader.exists = [](const std::string& path) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) return false;
        SDL_RWclose(rw);
        return true;
    };
    reader.read = [](const std::string& path, std::string* error) -> std::optional<std::vector<uint8_t>> {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) {
            if (error) *error = SDL_GetError();
            return std::nullopt;
        }
        std::vector<uint8_t> bytes;
        const Sint64 size = SDL_RWsize(rw);
        if (size > 0) bytes.reserve(static_cast<size_t>(size));
        uint8_t chunk[4096];
        for (;;) {
            const size_t got = SDL_RWread(rw, chunk, 1, sizeof chunk);
            if (got == 0) break;
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        SDL_RWclose(rw);
        return bytes;
    };
    Resources::SetFileReader(std::move(reader));
}

int Fail(const std::string& message) {
    std::cerr << PROGRAM << ": " << message << "\n";
    return 2;
}

// Window points -> renderer pixels (they differ on HiDPI screens).
Vector2 ToPixels(SDL_Window* window, float x, float y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * static_cast<float>(Screen::Width()) / static_cast<float>(ww),
            y * static_cast<float>(Screen::Height()) / static_cast<float>(wh)};
}

// A key's name with the modifiers held in front: "Ctrl+Z", "Shift+Tab".
std::string KeyName(const SDL_Keysym& key) {
    std::string name = SDL_GetKeyName(key.sym);
    switch (key.sym) {
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
            return name;
        default:
            break;
    }
    if (key.mod & KMOD_SHIFT) name = "Shift+" + name;
    if (key.mod & KMOD_ALT) name = "Alt+" + name;
    if (key.mod & KMOD_CTRL) name = "Ctrl+" + name;
    return name;
}

// Held keys repeat only where a repeat means something: moving a focus or turning pages.
bool Repeats(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_TAB:
        case SDLK_PAGEUP:
        case SDLK_PAGEDOWN:
        case SDLK_BACKSPACE:
            return true;
        default:
            return false;
    }
}

int MouseId(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return -1;
        case SDL_BUTTON_RIGHT:
            return -2;
        default:
            return -3;
    }
}

class Input {
  public:
    explicit Input(Graphics& g) : g_(g) {}

    // False when the player closed the window.
    bool Handle(const SDL_Event& e) {
        SDL_Window* w = g_.Window();
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    Screen::SetSize(g_.PixelWidth(), g_.PixelHeight());
                }
                // Minimised or left for another window: the game is in the background.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    AppLifecycle::SetPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                           e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    AppLifecycle::SetPaused(false);
                }
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) EventSystem::PointerLeave();
                // The window's pixels may have been lost or resized: the next frame shows them all.
                g_.InvalidateFrame();
                Runtime::RequestRedraw();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                AppLifecycle::SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                AppLifecycle::SetPaused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID) {
                    EventSystem::PointerDown(MouseId(e.button.button), ToPixels(w, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID) {
                    EventSystem::PointerUp(MouseId(e.button.button), ToPixels(w, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // A real mouse with no button held hovers; touches never do.
                if (e.motion.which != SDL_TOUCH_MOUSEID && e.motion.state == 0) {
                    EventSystem::PointerHover(ToPixels(w, e.motion.x, e.motion.y));
                }
                if (e.motion.which != SDL_TOUCH_MOUSEID && e.motion.state != 0) {
                    const Vector2 p = ToPixels(w, e.motion.x, e.motion.y);
                    if (e.motion.state & SDL_BUTTON_LMASK) EventSystem::PointerMove(-1, p);
                    if (e.motion.state & SDL_BUTTON_RMASK) EventSystem::PointerMove(-2, p);
                }
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                EventSystem::Scroll(ToPixels(w, static_cast<float>(mx), static_cast<float>(my)),
                                    {e.wheel.preciseX, e.wheel.preciseY});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const Vector2 p{e.tfinger.x * static_cast<float>(Screen::Width()),
                                e.tfinger.y * static_cast<float>(Screen::Height())};
                const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (e.type == SDL_FINGERDOWN) EventSystem::PointerDown(id, p);
                if (e.type == SDL_FINGERMOTION) EventSystem::PointerMove(id, p);
                if (e.type == SDL_FINGERUP) {
                    EventSystem::PointerUp(id, p);
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat || Repeats(e.key.keysym.sym)) EventSystem::Key(KeyName(e.key.keysym));
                break;
            case SDL_TEXTINPUT:
                EventSystem::TextInput(e.text.text);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERAXISMOTION:
                if (std::string key = Controllers::KeyOf(e); !key.empty()) EventSystem::Key(key);
                break;
            default:
                break;
        }
        return true;
    }

  private:
    // Touches get small ids in the order fingers land, the first one 0.
    int FingerId(SDL_FingerID finger, bool down) {
        auto it = fingers_.find(finger);
        if (it != fingers_.end()) return it->second;
        if (!down) return 0;
        int id = 0;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (auto& [f, used] : fingers_) taken = taken || used == id;
            if (!taken) break;
        }
        fingers_[finger] = id;
        return id;
    }

    Graphics& g_;
    std::map<SDL_FingerID, int> fingers_;
};

// Writes every screenshot the script asked for this frame; a failure stops the script.
void SaveScreenshots(Graphics& graphics, ScriptRunner& script, const std::string& shotDir, bool render) {
    for (std::string shot = script.TakeScreenshotRequest(); !shot.empty();
         shot = script.TakeScreenshotRequest()) {
        std::filesystem::path path(shot);
        if (path.is_relative() && !shotDir.empty()) path = std::filesystem::path(shotDir) / path;
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        // Headless runs draw only the frames somebody looks at, as a window shows them.
        if (render) FrameRenderer::RenderAsShown(graphics), render = false;
        std::string error;
        if (!graphics.SaveScreenshot(path.string(), &error)) script.ScreenshotFailed(error);
    }
}

// 1 with the failing line on stderr when the script stopped early.
int ScriptStatus(const std::optional<ScriptRunner>& script) {
    if (!script || !script->Failed()) return 0;
    std::cerr << script->Failure() << "\n";
    return 1;
}

int RunHeadless(Graphics& graphics, std::optional<ScriptRunner>& script, const std::string& shotDir) {
    const float dt = 1.0f / 60.0f;
    // A run without a script steps one frame (the scene builds and starts) and ends. A script
    // runs to its end however long it is: its waits are whole frames, so it always ends.
    if (!script) {
        Runtime::Step(dt);
        return 0;
    }
    while (!script->Finished() && !script->QuitRequested()) {
        // Nothing else reads events here: a SIGTERM or SIGINT (which SDL turns into a quit
        // event) would otherwise go unheard until the script's end.
        if (SDL_QuitRequested()) {
            script->Abandon("the run was stopped by a signal before the script ended");
            break;
        }
        script->BeforeFrame(dt);
        if (script->QuitRequested()) break;
        Runtime::Step(dt);
        SaveScreenshots(graphics, *script, shotDir, true);
    }
    return ScriptStatus(script);
}

// The window's loop, one turn at a time, so that whoever drives it (MainLoop) decides how to
// wait between turns: the desktop sleeps on the event queue, a browser page returns to the page.
class WindowedRun {
  public:
    // A timed sleep at least this long lets go of what only the frames before it needed.
    static constexpr double REST_AFTER_SECONDS = 0.25;

    WindowedRun(Graphics& graphics, std::optional<ScriptRunner>& script, std::string shotDir)
        : graphics_(graphics), script_(script), shotDir_(std::move(shotDir)), input_(graphics) {
        Controllers::Open();
        last_ = SDL_GetPerformanceCounter();
    }

    LoopTurn Turn() {
        SDL_Event e;
        while (running_ && SDL_PollEvent(&e)) running_ = input_.Handle(e);
        if (!running_) {
            if (script_) script_->Abandon("the window was closed before the script ended");
            return {LoopTurn::Kind::Stop};
        }
        if (script_ && script_->Finished() && !scriptEndTold_) {
            // A test driving the game from outside hears that the game is its own again.
            scriptEndTold_ = true;
            Log::Write("Script " + script_->FileName() + " ended; the game plays on");
        }
        const bool forced = firstFrame_ || EventSystem::HasPending() || (script_ && !script_->Finished());
        const double idle = forced ? 0 : Runtime::SecondsUntilFrameNeeded();
        // Set when only timed waits remain: the longest the next frame may stand for.
        double timedSleep = 0;
        if (idle < 0) {
            // Nothing moves: sleep until the player does something.
            if (!wasIdle_) graphics_.Rest();
            wasIdle_ = true;
            return {LoopTurn::Kind::WaitForInput};
        }
        if (idle > 0) {
            // Only timed waits (a routine's WaitSeconds, a tween's delay) remain: nothing to draw until
            // the earliest ends or the player does something, so sleep until then instead of spinning
            // frames. An event that asks for nothing (a mouse passing over) sends it back to sleep.
            const double asleep = static_cast<double>(SDL_GetPerformanceCounter() - last_) / frequency_;
            if (asleep < idle) {
                // A long sleep (a countdown's next second) rests as a sleep on input does.
                if (waitingFor_ == 0 && !wasIdle_ && idle >= REST_AFTER_SECONDS) graphics_.Rest();
                waitingFor_ = idle;
                return {LoopTurn::Kind::WaitFor, idle - asleep};
            }
            timedSleep = idle;
        } else if (waitingFor_ > 0) {
            // Woken from a timed sleep by input: the time slept still counts.
            timedSleep = waitingFor_;
        }
        waitingFor_ = 0;

        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last_) / frequency_);
        last_ = now;
        const float oneFrame =
            1.0f / static_cast<float>(Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60);
        if (timedSleep > 0) {
            // The time slept counts, or the wait it was for would never end (a machine that
            // was suspended meanwhile still only moves on by what was asked for); the frame
            // itself stands for one frame, so a "wait one frame" after it stays one frame.
            const double slept = std::min(static_cast<double>(dt), timedSleep + 0.1);
            Time::Skip(slept - oneFrame);
            dt = oneFrame;
        } else {
            // After a sleep on input, the first frame stands for one frame, not for the time asleep.
            if (wasIdle_ || dt <= 0) dt = oneFrame;
            dt = std::min(dt, 0.1f);
        }
        wasIdle_ = false;
        // The first frame is drawn whatever the scene asks for: nobody likes a black window.
        firstFrame_ = false;
        if (script_) {
            script_->BeforeFrame(dt);
            if (script_->QuitRequested()) return {LoopTurn::Kind::Stop};
        }
        Runtime::Step(dt);
        FrameRenderer::Render(graphics_);
        if (script_) {
            SaveScreenshots(graphics_, *script_, shotDir_, false);
            if (script_->Failed()) return {LoopTurn::Kind::Stop};
        }
        graphics_.Present();
        const double frame = 1.0 / (Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency_;
        return {LoopTurn::Kind::Frame, std::max(0.0, frame - spent)};
    }

  private:
    Graphics& graphics_;
    std::optional<ScriptRunner>& script_;
    std::string shotDir_;
    Input input_;
    bool running_ = true;
    bool wasIdle_ = true;
    bool firstFrame_ = true;
    bool scriptEndTold_ = false;
    // The timed wait the last turn slept on, if it did.
    double waitingFor_ = 0;
    Uint64 last_ = 0;
    const double frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
};

// What a run holds from the first frame to the last; the browser keeps it after Run returns.
struct RunState {
    std::unique_ptr<Graphics> graphics;
    std::optional<ScriptRunner> script;
    std::unique_ptr<WindowedRun> windowed;
};

int Finish(RunState& run, int status) {
    Runtime::Reset();
    run.windowed.reset();
    run.graphics.reset();
    Audio::Shutdown();
    Haptics::Shutdown();
    Controllers::Close();
    DesktopNotification::Reap();
    SDL_Quit();
    return status;
}

}  // namespace

int Application::Run(const std::vector<std::string>& args, const std::function<void()>& registerScenes,
                     const std::string& defaultScene) {
#ifdef __GLIBC__
    // Decoding a picture passes through buffers of megabytes that are freed at once. glibc
    // raises its mapping threshold each time such a buffer is freed, so the next ones land in
    // the heap, where the pictures kept after them pin the freed space for the whole run. A
    // fixed threshold gives every large buffer back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // First: the scenes bring their script verbs and the game its options, which the
    // command line, the help and the script reader must know.
    registerScenes();
    ReadResourcesThroughSdl();
    AppOptions options;
    std::string error;
    if (!CommandLine::Parse(args, &options, &error)) {
        std::cerr << PROGRAM << ": " << error << "\n" << CommandLine::Usage(PROGRAM);
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage(PROGRAM);
        return 0;
    }
    if (options.version) {
        std::cout << PROGRAM << " " << TESSERA_VERSION << "\n";
        return 0;
    }
    Resources::SetRoot(InstallLayout::ResourceDir());

    auto run = std::make_shared<RunState>();
    std::optional<ScriptRunner>& script = run->script;
    if (!options.scriptPath.empty()) {
        auto actions = Script::Load(options.scriptPath, &error);
        if (!actions) {
            // A script problem, like a failed line: FILE:LINE: reason and 1.
            std::cerr << error << "\n";
            return 1;
        }
        script.emplace(std::move(*actions), options.scriptPath);
    }

    if (options.dataDir.empty()) {
        // The player's own folder that cannot be made (a read-only home): the game still
        // plays, from memory, and says so when a save fails.
        if (!DataFolder::Set(DataFolder::DefaultPath()))
            Log::Write("tessera: playing without saving: the data folder " + DataFolder::Path() +
                       " cannot be created");
    } else if (!DataFolder::Set(options.dataDir)) {
        return Fail("cannot use the data folder " + options.dataDir);
    }
    Platform::Start();
    Log::SetFile(DataFolder::Join("log.txt"));
    Log::RouteDiagnostics();
    Log::Write("Tessera " TESSERA_VERSION ": resources from " + Resources::Root() + ", player files in " +
               DataFolder::Path());
    if (options.seed) Util::Seed(*options.seed);
    if (!CommandLine::RunChecks(&error)) return Fail(error);

    if (options.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        Time::UseSimulatedClock(60);
    } else {
        // A headless run moves as its settings say, whatever desktop it runs on.
        DesktopMotion::Install();
    }
    // Touches arrive as touches; mice as mice. Without this every tap counts twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    GraphicsOptions gopt;
    gopt.headless = options.headless;
    // The command line wins over the stored choice; an unknown stored value counts as auto.
    const std::string asked =
        options.renderer.empty() ? Settings::GetString("renderer", "auto") : options.renderer;
    gopt.renderer = Graphics::ResolveHere(Graphics::ParseRenderer(asked).value_or(RendererMode::Auto));
    gopt.width = options.width;
    gopt.height = options.height;
    run->graphics = Graphics::Open(gopt, &error);
    if (!run->graphics) return Fail(error);

    Audio::Init();
    const std::string scene = options.scene.empty() ? defaultScene : options.scene;
    if (!Scenes::IsRegistered(scene)) return Fail("unknown scene \"" + scene + "\"");
    EventSystem::Install();
    Scenes::Load(scene);

    if (options.headless) return Finish(*run, RunHeadless(*run->graphics, script, options.screenshotDir));
    run->windowed = std::make_unique<WindowedRun>(*run->graphics, script, options.screenshotDir);
    return MainLoop::Run([run] { return run->windowed->Turn(); },
                         [run] { return Finish(*run, ScriptStatus(run->script)); });
}

}  // namespace engine
