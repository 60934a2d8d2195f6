#pragma once

#include <functional>

#include "content/MixSizeController.h"

class NativeAdDataSource;

// The base of the scene controllers that show advertisements (menu, level selection, game).
class AdController : public MixSizeController {
  public:
    // This game shows no banners.
    void ShowBannerAd() {}
    // Nor full-screen advertisements: the caller goes on at once.
    void ShowFullScreenAd(const std::function<void()>& onAdClosed) {
        if (onAdClosed) onAdClosed();
    }

    // The usual offer of a video: false at once when no configured network has one ready
    // (the caller then shows "Oops... NO ADS FOUND"); otherwise the video plays and
    // onResult later hears, once, whether the reward was earned.
    static bool ShowRewardVideo(std::function<void(bool)> onResult);
    // Fills the panel with a native advertisement when one is ready; false otherwise.
    static bool ShowNativeAd(NativeAdDataSource* panel);
};
