/*
 * Finds one vibrating device the first time a buzz is asked for and sends that buzz and later ones
 * to it. The handles sit in one function-local static, so no device is opened before the first
 * Rumble. A haptic device wins over a game controller, and with neither Rumble returns false.
 * Shutdown closes what was opened and resets the state.
 */
#include "engine/render/Haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
struct HapticState {
    bool tried = false;
    SDL_Haptic* haptic = nullptr;
    SDL_GameController* controller = nullptr;
};

HapticState& H() {
    static HapticState state;
    return state;
}

// Looked for once: a buzz must never stall a frame probing devices.
void Open() {
    auto& h = H();
    if (h.tried) return;
    // Set before the probing, so a failed search is remembered too; a device plugged in later goes
    // unnoticed until Shutdown resets this.
    h.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumHaptics() && !h.haptic; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            h.haptic = haptic;
        } else {
            SDL_HapticClose(haptic);
        }
    }
    for (int i = 0; i < SDL_NumJoysticks() && !h.haptic && !h.controller; ++i) {
        if (SDL_IsGameController(i)) h.controller = SDL_GameControllerOpen(i);
    }
    if (h.haptic || h.controller)
        Log::Write("Haptics: vibration through " +
                   std::string(h.haptic ? "a haptic device" : "a controller"));
}
}  // namespace

bool Haptics::Rumble(float strength, int milliseconds) {
    Open();
    auto& h = H();
    const float s = std::clamp(strength, 0.0f, 1.0f);
    const Uint32 ms = static_cast<Uint32>(std::max(milliseconds, 0));
    if (h.haptic) return SDL_HapticRumblePlay(h.haptic, s, ms) == 0;
    if (h.controller) {
        // Both motors get the same level: strength 0.5 becomes 32767 of 65535.
        const Uint16 level = static_cast<Uint16>(s * 0xFFFF);
        return SDL_GameControllerRumble(h.controller, level, level, ms) == 0;
    }
    return false;
}

void Haptics::Shutdown() {
    auto& h = H();
    if (h.haptic) SDL_HapticClose(h.haptic);
    if (h.controller) SDL_GameControllerClose(h.controller);
    if (h.tried) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    h = {};
}

}  // namespace engine
