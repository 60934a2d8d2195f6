#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

// Reports each start of the game and each return to it as an app activation. There is no
// social network SDK on the desktop, so the reports go to a small local events log in the
// data folder ("events.log"), which keeps only its recent lines.
class SocialSdkController : public engine::Component {
  public:
    static constexpr const char* EVENTS_FILE = "events.log";
    // Past this size the log keeps only its newest half.
    static constexpr size_t MAX_LOG_BYTES = 16 * 1024;

    static inline SocialSdkController* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Logs an app activation, initialising the log first when it is not yet.
    void Activate();

  private:
    void InitSdk(const std::function<void()>& onInitialized);
    void LogAppActivation();

    bool initialized_ = false;
    int pauseListener_ = 0;
};
