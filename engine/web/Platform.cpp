#include "engine/app/Platform.h"

#include <SDL.h>
#include <emscripten.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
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
    // Wakes a still page, so the toast is drawn.
    engine::Runtime::RequestRedraw();
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

namespace {

// The index of the resources that come after the start, packed with the first ones (web/pack.py).
constexpr const char* LATER_INDEX = "/share/tessera-more.json";

void WakeThePage() {
    engine::Runtime::RequestRedraw();
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

}  // namespace

// The page calls this once every file of the second part is written (web/pre.js): one step, so
// the game never sees half of it.
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_more_arrived() {
    if (!engine::Resources::Arriving()) return;
    engine::Log::Write("Resources: the rest has arrived");
    engine::Resources::AllArrived();
    WakeThePage();
}

namespace engine {

void Platform::Start() {
    std::ifstream index(LATER_INDEX);
    if (index) {
        std::vector<std::string> later;
        const nlohmann::json read = nlohmann::json::parse(index, nullptr, false);
        if (read.is_object() && read.contains("files") && read["files"].is_array()) {
            for (const auto& file : read["files"]) {
                if (!file.is_object() || !file.contains("path") || !file["path"].is_string()) continue;
                std::string path = file["path"].get<std::string>();
                // Already here when the page was quicker than the start.
                if (!Resources::Exists(path, {})) later.push_back(std::move(path));
            }
        }
        if (!later.empty())
            Log::Write("Resources: " + std::to_string(later.size()) + " files come after the start");
        Resources::ExpectLater(std::move(later));
    }
    AtomicFile::SetCommittedListener([](const std::string& path) {
        const std::string& folder = DataFolder::Path();
        if (!folder.empty() && path.rfind(folder, 0) == 0) tessera_keep_saves();
    });
}

}  // namespace engine
