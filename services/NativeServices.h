#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Tween.h"

// The daily reminder. A phone hands it to the system's notification scheduler; on the
// desktop the schedule is kept in the settings of the data folder, and the reminder is
// shown through the desktop's notification service when its time comes while the game
// waits in the background (there is nobody to remind while it is played). Without such a
// service it is skipped, with one log line. Nothing here can stop or slow the game.
class NativeServices : public engine::Component {
  public:
    static constexpr const char* PREF_NOTIFY_ACTION = "pref_notify_action";
    static constexpr const char* PREF_NOTIFY_HOUR = "pref_notify_hour";
    static constexpr const char* PREF_NOTIFY_MINUTE = "pref_notify_minute";
    static constexpr const char* PREF_NOTIFY_TITLE = "pref_notify_title";
    static constexpr const char* PREF_NOTIFY_CONTENT = "pref_notify_content";

    static inline NativeServices* instance = nullptr;

    std::string actionDayNotify = "tessera.daily_reminder";
    int32_t hour = 19;
    int32_t minute = 30;
    std::string notifyTitle = "Tessera";
    std::string notifyContent = "Your daily chest is ready. Come back for a few matches!";
    std::string actionTimeNotify;

    // Shows the reminder; the desktop's notification service by default, tests record.
    std::function<bool(const std::string& title, const std::string& body)> notifier;

    NativeServices();

    // Stores the schedule and arms it.
    void RegistDayNotify();
    // Seconds from now to the next hour:minute by the wall clock (a whole day when it is now).
    double SecondsUntilReminder() const;
    bool ReminderArmed() const { return armed_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnPause(bool paused);
    void Arm();
    void Disarm();

    int pauseListener_ = 0;
    engine::Tween reminder_;
    bool armed_ = false;
};
