/*
 * Checks a link's scheme, remembers the link and passes it to the desktop through SDL, or only
 * logs it when there is no window.
 */
#include "engine/render/ExternalLink.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {
std::string& Last() {
    static std::string last;
    return last;
}

bool AllowedScheme(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "mailto:"}) {
        // Searching from position 0 matches only at the start, and case counts.
        if (url.rfind(scheme, 0) == 0) return true;
    }
    return false;
}
}  // namespace

bool ExternalLink::Open(const std::string& url) {
    if (!AllowedScheme(url)) {
        Log::Write("Oops... refusing to open link: " + url);
        return false;
    }
    // Set before the handover, so a link the desktop fails to open is still remembered; a refused
    // one is not.
    Last() = url;
    Graphics* graphics = Graphics::Current();
    if (!graphics || graphics->Headless()) {
        Log::Write("Opening link: " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Write("Oops... the desktop could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& ExternalLink::LastOpened() { return Last(); }

}  // namespace engine
