#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Tells the motion switch (engine/Motion.h) what the desktop wants before the player chose,
// without holding up the start: on the desktop, KDE's "AnimationDurationFactor=0" (read from
// kdeglobals) or GNOME's enable-animations off (asked of gsettings in a child process whose
// answer is picked up at a later frame, given up after ASK_SECONDS); in a browser
// (engine/web/DesktopMotion.cpp), the page's prefers-reduced-motion. Headless runs ask nothing.
class DesktopMotion {
  public:
    static constexpr double ASK_SECONDS = 2.0;

    static void Install();

    // The readers of the answers, for tests: true when the desktop wants less motion, false
    // when it wants full motion, nothing when the text does not say.
    static std::optional<bool> FromGsettings(std::string_view output);
    static std::optional<bool> FromKdeGlobals(std::string_view text);
};

}  // namespace engine
