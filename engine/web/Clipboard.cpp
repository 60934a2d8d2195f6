#include "engine/ui/Clipboard.h"

#include <SDL.h>
#include <emscripten.h>

// The page's clipboard: the asynchronous one where the browser offers it (a secure page), else
// a hidden text area copied the old way. Both want the player's tap, which the copy follows
// within the same second.
// The formatter would split the page's script as if it were C++.
// clang-format off
EM_JS(int, tessera_copy_text, (const char* utf8), {
    var text = UTF8ToString(utf8);
    try {
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(text).catch(function (e) {
                console.warn("tessera: the clipboard refused the text (" + e + ")");
            });
            return 1;
        }
        var area = document.createElement("textarea");
        area.value = text;
        area.setAttribute("readonly", "");
        area.style.position = "fixed";
        area.style.opacity = "0";
        document.body.appendChild(area);
        area.select();
        var done = document.execCommand("copy");
        document.body.removeChild(area);
        return done ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {

bool Clipboard::SetText(const std::string& text) {
    // SDL keeps its own copy too, so the game (and a script) reads back what it copied.
    SDL_SetClipboardText(text.c_str());
    return tessera_copy_text(text.c_str()) != 0;
}

std::string Clipboard::Text() {
    char* text = SDL_GetClipboardText();
    if (!text) return "";
    std::string out = text;
    SDL_free(text);
    return out;
}

}  // namespace engine
