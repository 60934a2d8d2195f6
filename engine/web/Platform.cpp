#include "engine/app/Platform.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "core/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SaveFailures.h"

// The player's folder lives in the browser's storage (mounted by the page before the game
// starts), which keeps nothing until asked. Every save asks at once; the page asks again when
// it is hidden or closed (web/pre.js).
EM_JS(void, tessera_keep_saves, (), {
    if (Module["keepSaves"]) Module["keepSaves"]();
});

// The page calls this when the browser refused to keep the folder (storage full, private
// browsing without storage): the player hears of it as of a full disk, and plays on.
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_saves_not_kept(const char* why) {
    engine::Log::Write(std::string("Oops... the browser did not keep the saved files: ") + (why ? why : "?"));
    engine::SaveFailures::Report();
    engine::Runtime::RequestRedraw();
    // Wakes a still page, so the toast is drawn.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

namespace engine {

void Platform::Start() {
    AtomicFile::SetCommittedListener([](const std::string& path) {
        const std::string& folder = DataFolder::Path();
        if (!folder.empty() && path.rfind(folder, 0) == 0) tessera_keep_saves();
    });
}

}  // namespace engine
