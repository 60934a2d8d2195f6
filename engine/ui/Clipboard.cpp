#include "engine/ui/Clipboard.h"

#include <SDL.h>

namespace engine {

namespace {
// A headless run has no video system, so no system clipboard: the game holds the text itself.
std::string& Held() {
    static std::string held;
    return held;
}
bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool Clipboard::SetText(const std::string& text) {
    if (!SystemClipboard()) {
        Held() = text;
        return true;
    }
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string Clipboard::Text() {
    if (!SystemClipboard()) return Held();
    char* text = SDL_GetClipboardText();
    if (!text) return "";
    std::string out = text;
    SDL_free(text);
    return out;
}

}  // namespace engine
