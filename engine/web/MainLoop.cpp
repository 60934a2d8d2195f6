#include "engine/app/MainLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <utility>

// In a page the game may never block: each turn runs in the page's frame callback and returns.
// While nothing moves the frame callback is stopped altogether, and a timer or the next input
// starts it again, so a still page costs no processor time at all.
// Emscripten ends the run by itself once nothing it knows of is pending: a main loop that is
// paused with no timer set (a still page waiting for input) would count as finished, and the run
// would be torn down under the page, its statics destroyed, with the next touch landing in freed
// memory. The run holds the page until it stops itself (Stop, emscripten_force_exit).
EM_JS(void, tessera_hold_the_page, (), { runtimeKeepalivePush(); });

namespace engine {

namespace {

struct Loop {
    MainLoop::Turn turn;
    MainLoop::Finish finish;
    bool paused = false;
    long timer = 0;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void Wake() {
    Loop& loop = TheLoop();
    if (!loop.paused) return;
    loop.paused = false;
    if (loop.timer) emscripten_clear_timeout(loop.timer), loop.timer = 0;
    emscripten_resume_main_loop();
}

void WakeOnTimer(void*) {
    TheLoop().timer = 0;
    Wake();
}

// Every event SDL queues (touch, keys, a resize, a gamepad) passes here first.
int WakeOnEvent(void*, SDL_Event*) {
    Wake();
    return 0;
}

// A gamepad's buttons are only seen when looked at, so while one is connected a still page
// looks ten times a second.
constexpr double GAMEPAD_LOOK_SECONDS = 0.1;

void Sleep(double seconds) {
    Loop& loop = TheLoop();
    loop.paused = true;
    emscripten_pause_main_loop();
    if (SDL_NumJoysticks() > 0 && (seconds <= 0 || seconds > GAMEPAD_LOOK_SECONDS))
        seconds = GAMEPAD_LOOK_SECONDS;
    if (seconds > 0) loop.timer = emscripten_set_timeout(WakeOnTimer, seconds * 1000.0, nullptr);
}

void Tick() {
    Loop& loop = TheLoop();
    if (loop.paused) return;
    const LoopTurn next = loop.turn();
    switch (next.kind) {
        case LoopTurn::Kind::Stop: {
            emscripten_cancel_main_loop();
            SDL_DelEventWatch(WakeOnEvent, nullptr);
            const int status = loop.finish();
            // The page's script reports the end ("tessera exited with code N").
            emscripten_force_exit(status);
            break;
        }
        case LoopTurn::Kind::WaitForInput:
            Sleep(0);
            break;
        case LoopTurn::Kind::WaitFor:
            Sleep(next.seconds);
            break;
        case LoopTurn::Kind::Frame:
            // The page's frame clock paces the frames.
            break;
    }
}

}  // namespace

int MainLoop::Run(Turn turn, Finish finish) {
    Loop& loop = TheLoop();
    loop.turn = std::move(turn);
    loop.finish = std::move(finish);
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    tessera_hold_the_page();
    // Never returns: the page calls Tick from now on, and what the run holds stays alive.
    emscripten_set_main_loop(Tick, 0, 1);
    return 0;
}

}  // namespace engine
