#pragma once

#include <functional>

#include "content/MixSizeController.h"

class NativeAdDataSource;

// The base of the scene controllers that show advertisements (menu, level selection, game).
// The game shows neither banners nor full-screen advertisements: only videos the player asks
// for and native panels.
class AdController : public MixSizeController {
  public:
    // The usual offer of a video: false at once when no configured network has one ready
    // (the caller then shows "Oops... NO ADS FOUND"); otherwise the video plays and
    // onResult later hears, once, whether the reward was earned.
    static bool ShowRewardVideo(std::function<void(bool)> onResult);
    // Fills the panel with a native advertisement when one is ready; false otherwise.
    static bool ShowNativeAd(NativeAdDataSource* panel);
};
