#pragma once

namespace engine {

// Easing curves of tweens. Default is OutQuad, a gentle slow-down that suits UI moves.
enum class Ease {
    Default,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    OutQuad,
    OutCubic,
    InBack,
    OutBack,
};

// The eased fraction for t in [0, 1]: 0 at 0 and 1 at 1; the back curves overshoot.
float Evaluate(Ease ease, float t);

}  // namespace engine
