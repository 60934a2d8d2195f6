#include "engine/render/DesktopNotification.h"

#include "engine/Log.h"

namespace engine {

// A page has no notification service the game may use unasked; the reminder is only logged,
// as on a desktop without one, and no setting offers what cannot be shown.
bool DesktopNotification::Available() { return false; }

bool DesktopNotification::Show(const std::string& title, const std::string& body) {
    Log::Write("Notification (no desktop service): " + title + " - " + body);
    return false;
}

void DesktopNotification::Reap() {}

}  // namespace engine
