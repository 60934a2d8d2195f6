#include "services/SocialSdkController.h"

#include <unistd.h>

#include <cstdio>

#include "core/AtomicFile.h"
#include "core/DataFile.h"
#include "engine/AppLifecycle.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

using namespace engine;

namespace {
// Keeps the newest half of the lines, written beside the log and renamed over it, so the
// log is always whole. One far past any size it reaches by itself is damaged: it is not read
// whole (it could hold gigabytes) but set aside, and a new log starts.
void Trim(const std::string& path) {
    DataFile::Result file = DataFile::Read(path, 4 * SocialSdkController::MAX_LOG_BYTES);
    if (file.status == DataFile::Status::TooLarge) {
        Log::Write("SocialSdkController: " + path + " is " + file.reason + "; kept as " + path + ".damaged");
        std::rename(path.c_str(), (path + ".damaged").c_str());
        return;
    }
    if (!file.ok() || file.bytes.size() <= SocialSdkController::MAX_LOG_BYTES) return;
    const std::string& text = file.bytes;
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
    const std::string path = DataFolder::Join(EVENTS_FILE);
    // Only a file of its own: never through a link or a hard link, never blocked by a pipe.
    std::string problem;
    const int fd = DataFile::OpenLog(path, &problem);
    const bool written = fd >= 0 && DataFile::WriteAll(fd, WallClock::Now().Format("yyyy-MM-dd HH:mm:ss") +
                                                               " app_activated\n");
    if (fd >= 0) ::close(fd);
    if (!written) {
        // A full disk or a read-only folder loses a report, not the game.
        Log::Write("SocialSdkController: cannot write " + (problem.empty() ? path : problem));
        return;
    }
    Trim(path);
}
