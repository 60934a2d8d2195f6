#include "services/SocialSdkController.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/AtomicFile.h"
#include "engine/AppLifecycle.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

using namespace engine;

namespace {
// Keeps the newest half of the lines, written beside the log and renamed over it, so the
// log is always whole.
void Trim(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) <= SocialSdkController::MAX_LOG_BYTES || ec) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    size_t cut = text.size() / 2;
    cut = text.find('\n', cut);
    if (cut == std::string::npos) return;
    // Through the atomic writer: a link planted under the staging name cannot take the bytes out.
    AtomicFile::Write(path, std::string_view(text).substr(cut + 1), nullptr, false);
}
}  // namespace

void SocialSdkController::Awake() {
    // A second copy does nothing at all.
    if (instance) return;
    instance = this;
    pauseListener_ = AppLifecycle::Subscribe([this](bool paused) {
        if (!paused) Activate();
    });
    Activate();
}

void SocialSdkController::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    AppLifecycle::Unsubscribe(pauseListener_);
}

void SocialSdkController::Activate() {
    if (initialized_) {
        LogAppActivation();
    } else {
        InitSdk([this] { LogAppActivation(); });
    }
}

void SocialSdkController::InitSdk(const std::function<void()>& onInitialized) {
    initialized_ = true;
    if (onInitialized) onInitialized();
}

void SocialSdkController::LogAppActivation() {
    ++activations_;
    const std::string path = DataFolder::Join(EVENTS_FILE);
    DataFolder::UnlinkIfSymlink(path);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << WallClock::Now().Format("yyyy-MM-dd HH:mm:ss") << " app_activated\n";
    if (!out.flush()) {
        // A full disk or a read-only folder loses a report, not the game.
        Log::Write("SocialSdkController: cannot write " + path);
        return;
    }
    out.close();
    Trim(path);
}
