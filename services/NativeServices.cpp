/*
 * Keeps one daily reminder timer that runs only while the game is paused. Awake subscribes to
 * pause changes and stores the schedule; pausing arms the timer, resuming kills it, and a reminder
 * that fires during a pause arms the next one.
 */
#include "services/NativeServices.h"

#include <algorithm>

#include "engine/AppLifecycle.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "engine/WallClock.h"
#include "engine/render/DesktopNotification.h"

using namespace engine;

NativeServices::NativeServices() : notifier(DesktopNotification::Show) {}

void NativeServices::Awake() {
    if (instance && instance != this) {
        GetNode()->Destroy();
        return;
    }
    instance = this;
    pauseListener_ = AppLifecycle::Subscribe([this](bool paused) { OnPause(paused); });
    RegistDayNotify();
}

void NativeServices::OnDestroy() {
    // A duplicate destroyed in Awake never subscribed, so it must leave the live instance and its
    // listener alone.
    if (instance != this) return;
    instance = nullptr;
    AppLifecycle::Unsubscribe(pauseListener_);
}

void NativeServices::RegistDayNotify() {
    // Corrects the fields themselves, since SecondsUntilReminder reads them too: an hour of 24
    // becomes 23.
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    Settings::SetString(PREF_NOTIFY_ACTION, actionDayNotify);
    Settings::SetInt(PREF_NOTIFY_HOUR, hour);
    Settings::SetInt(PREF_NOTIFY_MINUTE, minute);
    Settings::SetString(PREF_NOTIFY_TITLE, notifyTitle);
    Settings::SetString(PREF_NOTIFY_CONTENT, notifyContent);
    const bool saved = Settings::Save();
    char at[8];
    std::snprintf(at, sizeof at, "%02d:%02d", static_cast<int>(hour), static_cast<int>(minute));
    Log::Detail(std::string("NativeServices: daily reminder at ") + at +
                (saved ? " kept in the settings" : " not saved (the settings cannot be written)") +
                (DesktopNotification::Available() ? "; shown through the desktop's notifications"
                                                  : "; no desktop notification service, so none is shown"));
    // No pause event will follow if the game is already paused, so the timer is replaced here.
    if (AppLifecycle::Paused()) Arm();
}

double NativeServices::SecondsUntilReminder() const {
    const DateTime now = WallClock::Now();
    DateTime due(now.year, now.month, now.day, hour, minute, 0);
    // A due time equal to now counts as past, so arming again at exactly 19:30:00 waits 86400
    // seconds instead of firing at once. At 20:00 the wait is 84600.
    if (due <= now) due = due.AddDays(1);
    return static_cast<double>(due.SecondsSinceEpoch() - now.SecondsSinceEpoch());
}

void NativeServices::OnPause(bool paused) {
    if (paused) {
        Arm();
    } else {
        Disarm();
    }
}

// One timer to the next reminder: a game waiting in the background costs no frame until then.
void NativeServices::Arm() {
    Disarm();
    armed_ = true;
    reminder_ = Tween::Delay(GetNode(), static_cast<float>(SecondsUntilReminder()), [this] {
        // Cleared first, so that the Disarm inside Arm does not kill the timer whose callback is
        // still running.
        armed_ = false;
        if (notifier) notifier(notifyTitle, notifyContent);
        if (AppLifecycle::Paused()) Arm();
    });
}

void NativeServices::Disarm() {
    if (!armed_) return;
    armed_ = false;
    // The node carries other services' timers too: only this one goes.
    reminder_.Kill();
}
