#pragma once

#include <string>

namespace engine {

// A message through the desktop's notification service (notify-send, which speaks the
// freedesktop protocol over D-Bus), where the machine has one. Without a session bus, a
// notify-send or a window (headless runs, tests) it is only logged. It never waits for the
// service: the helper runs on its own and is reaped later.
class DesktopNotification {
  public:
    // True when a service is there to show it (as far as can be told without waiting).
    static bool Available();
    // True when handed to the service.
    static bool Show(const std::string& title, const std::string& body);
    // Reaps finished helpers (also done by every Show).
    static void Reap();
};

}  // namespace engine
