/*
 * Turns SDL controller events into key names and keeps track of which controllers are open. KeyOf
 * is the entry for events: device events open or close a pad, button presses go through a fixed
 * table, and axis motion goes through AxisStep with the position remembered for that pad and axis.
 * Open and Close bracket this and share the pad table and the opened flag.
 */
#include "engine/app/Controllers.h"

#include <SDL.h>

#include <map>

#include "engine/Log.h"

namespace engine {

namespace {

// A stick or trigger counts as pressed past PRESS and as let go below RELEASE, so a hand
// resting near the line sends one key, not a stream.
constexpr Sint16 PRESS = 16000;
// Between the two limits the last state holds: after a press at 17000, a drop to 12000 changes
// nothing, and 8000 lets go.
constexpr Sint16 RELEASE = 9000;

struct Pad {
    SDL_GameController* controller = nullptr;
    // Per axis: -1, 0 or 1 for where it was last seen.
    std::map<int, int> axes;
};

// Keyed by SDL's instance id, which stays with a device while it is connected; a device index can
// shift as others come and go.
std::map<SDL_JoystickID, Pad>& Pads() {
    static std::map<SDL_JoystickID, Pad> pads;
    return pads;
}

bool opened = false;

void Add(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts opens of the same device, so this close only gives back the extra one and the pad
    // in the table stays open.
    if (Pads().count(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    Pads()[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Write(std::string("Controller connected: ") + (name ? name : "unnamed"));
}

void Remove(SDL_JoystickID id) {
    auto it = Pads().find(id);
    if (it == Pads().end()) return;
    SDL_GameControllerClose(it->second.controller);
    Pads().erase(it);
}

std::string AxisKey(SDL_JoystickID id, int axis, Sint16 value) {
    auto it = Pads().find(id);
    if (it == Pads().end()) return {};
    // An axis seen for the first time starts at 0, the middle.
    return Controllers::AxisStep(&it->second.axes[axis], axis, value);
}

}  // namespace

bool Controllers::Open() {
    if (opened) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Write(std::string("Controllers: ") + SDL_GetError());
        return false;
    }
    opened = true;
    // Devices already plugged in also arrive as "added" events; opening them twice is refused above.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Add(i);
    return true;
}

void Controllers::Close() {
    // Controllers are closed while the subsystem still runs. The opened flag then matches the one
    // SDL_InitSubSystem with one quit, and a later Open starts afresh.
    for (auto& [id, pad] : Pads()) SDL_GameControllerClose(pad.controller);
    Pads().clear();
    if (opened) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    opened = false;
}

std::string Controllers::AxisStep(int* was, int axis, int value) {
    // A fast flick can go from 1 straight to -1 between two events, and it still sends the
    // opposite key.
    int now = value > PRESS ? 1 : value < -PRESS ? -1 : *was;
    if (value < RELEASE && value > -RELEASE) now = 0;
    if (now == *was) return {};
    *was = now;
    // Coming back to the middle is stored, which arms the next press, but sends no key.
    if (now == 0) return {};
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return now < 0 ? "Left" : "Right";
        case SDL_CONTROLLER_AXIS_LEFTY:
            return now < 0 ? "Up" : "Down";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return now > 0 ? "S" : "";
        default:
            return {};
    }
}

std::string Controllers::KeyOfButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "Right";
        case SDL_CONTROLLER_BUTTON_A:
            return "Return";
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return "Escape";
        case SDL_CONTROLLER_BUTTON_X:
            return "Tab";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "U";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "H";
        default:
            return {};
    }
}

std::string Controllers::KeyOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added event, which is a device index; for a removed event it is the instance
            // id. Add and Remove each expect their own kind.
            Add(e.cdevice.which);
            return {};
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(e.cdevice.which);
            return {};
        case SDL_CONTROLLERBUTTONDOWN:
            return KeyOfButton(e.cbutton.button);
        case SDL_CONTROLLERAXISMOTION:
            return AxisKey(e.caxis.which, e.caxis.axis, e.caxis.value);
        default:
            return {};
    }
}

}  // namespace engine
