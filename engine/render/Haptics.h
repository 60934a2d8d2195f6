#pragma once

namespace engine {

// A short buzz on whatever the machine has: a haptic device, or else a game
// controller's rumble. Machines with neither (most desktops) do nothing, quietly.
class Haptics {
  public:
    // strength in [0, 1]. True when some device took the buzz.
    static bool Rumble(float strength, int milliseconds);
    static void Shutdown();
};

}  // namespace engine
