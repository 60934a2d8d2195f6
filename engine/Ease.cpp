/*
 * Maps a tween's progress to its eased fraction by one closed formula per curve, keeping no state.
 * Progress outside 0 to 1 is clamped before a curve is chosen.
 */
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact for every curve, so a finished tween lands on its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        // Shares the OutQuad formula: halfway through, the result is already 0.75.
        case Ease::Default:
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InBack:
            // Dips below 0 before rising, to about -0.088 at t = 0.5; OutBack mirrors it, reaching
            // about 1.088 there.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
    }
    return t;
}

}  // namespace engine
