#pragma once

#include <string>

class NativeAdDataSource;

// What an ad network tells the manager. Every call arrives on the main thread (an SDK
// whose events come on its own thread hands them over first).
class AdNetworkListener {
  public:
    virtual ~AdNetworkListener() = default;
    virtual void OnNetworkInitialized(const std::string& network) = 0;
    virtual void OnRewardedLoaded(const std::string& network) = 0;
    virtual void OnRewardedFailedToLoad(const std::string& network, const std::string& reason) = 0;
    // The player watched to the end: the reward is due.
    virtual void OnRewardEarned(const std::string& network) = 0;
    // The video is gone from the screen, watched or not.
    virtual void OnRewardedClosed(const std::string& network) = 0;
    virtual void OnRewardedFailedToShow(const std::string& network, const std::string& reason) = 0;
    virtual void OnNativeLoaded(const std::string& network) = 0;
    virtual void OnNativeFailedToLoad(const std::string& network, const std::string& reason) = 0;
};

// One ad network behind the manager. A phone build plugs its networks' SDKs in here; this
// build has no ad SDK, so the game's own house network stands behind every key.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    // The adProvider key of the "adconfig" entries it serves.
    virtual const std::string& Key() const = 0;
    // Starts the network; it reports OnNetworkInitialized when ready.
    virtual void Initialize(AdNetworkListener* listener) = 0;

    // Asks for one rewarded video; OnRewardedLoaded or OnRewardedFailedToLoad follows.
    virtual void LoadRewarded() = 0;
    virtual bool IsRewardedReady() const = 0;
    // Plays the loaded video: OnRewardEarned when watched to the end, then OnRewardedClosed;
    // or OnRewardedFailedToShow.
    virtual void ShowRewarded() = 0;

    virtual bool SupportsNative() const { return false; }
    // Asks for one native advertisement; OnNativeLoaded or OnNativeFailedToLoad follows.
    virtual void LoadNative() {}
    virtual bool IsNativeReady() const { return false; }
    // Forgets the loaded native advertisement.
    virtual void DropNative() {}
    // Fills the panel with the loaded native advertisement, each element it has.
    virtual void PopulateNative(NativeAdDataSource& /*panel*/) {}
};
