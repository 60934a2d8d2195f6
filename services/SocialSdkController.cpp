#include "services/SocialSdkController.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text.substr(cut + 1);
        if (!out.flush()) return;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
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
