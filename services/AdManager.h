#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/AdConfigs.h"
#include "engine/Component.h"
#include "services/AdNetwork.h"

class NativeAdDataSource;

// The one component that talks to the ad networks: it reads which network serves which
// kind from "adconfig", starts the networks once, keeps a rewarded video and a native
// advertisement loaded, answers which configured network has one ready, shows a video
// and reports whether the reward was earned, and fills native panels.
//
// A result callback hears exactly one answer: true when the player watched to the end,
// false for a video closed early, one that failed, or none to show. So a button that
// waits for the answer is never left hanging and a reward is never paid twice.
class AdManager : public engine::Component, public AdNetworkListener {
  public:
    static constexpr int32_t ADKIND_BANNER = 1001;
    static constexpr int32_t ADKIND_INTERSTITIAL = 1002;
    static constexpr int32_t ADKIND_REWARD = 1003;
    static constexpr int32_t ADKIND_NATIVE = 1004;

    // A network that fails to load is asked again after this long, a few times in a row;
    // after that it rests until somebody asks for an advertisement of it, so a machine with
    // no fill does not wake up for ever to ask again.
    static constexpr float RETRY_SECONDS = 5;
    static constexpr int MAX_RETRIES = 3;

    static inline AdManager* instance = nullptr;

    // The networks' keys (build settings that "adconfig" names).
    static const std::string& ADPROVIDER_NET1();
    static const std::string& ADPROVIDER_NET2();
    static const std::string& ADPROVIDER_NET3();

    std::string andRewardBasedVideoID;
    std::string andNativeID;
    std::string net3RewardVideoID;
    AdConfigs adConfigs;
    bool alreadyLoad = false;
    bool net1Initialized = false;
    bool unifiedNativeAdLoaded = false;
    bool requestNativeAd = false;
    std::function<void(bool)> savedCallback;

    // The networks behind the keys; the built-in house network behind all three unless
    // something else is plugged in before the manager starts.
    void SetNetworks(std::vector<std::unique_ptr<AdNetwork>> networks);
    AdNetwork* Network(const std::string& key) const;
    // Replaces the configuration (tests; the game reads "adconfig").
    void SetConfig(AdConfigs configs);

    // The first configured entry of the kind whose network has one ready, or null.
    const AdConfig* AdAvailable(int32_t adKind);
    void ShowRewardAd(const AdConfig& config, std::function<void(bool)> callback);
    void PopulateNativeAd(NativeAdDataSource* nativeAdDataSource, const AdConfig& adConfig);
    void RefreshNativeAd();
    // True while a rewarded video is on screen.
    bool IsShowingVideo() const { return !showingNetwork_.empty(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnNetworkInitialized(const std::string& network) override;
    void OnRewardedLoaded(const std::string& network) override;
    void OnRewardedFailedToLoad(const std::string& network, const std::string& reason) override;
    void OnRewardEarned(const std::string& network) override;
    void OnRewardedClosed(const std::string& network) override;
    void OnRewardedFailedToShow(const std::string& network, const std::string& reason) override;
    void OnNativeLoaded(const std::string& network) override;
    void OnNativeFailedToLoad(const std::string& network, const std::string& reason) override;

  private:
    struct NetworkState {
        bool initialized = false;
        bool loading = false;
        int failures = 0;
        bool resting = false;
    };

    void InitializeNetworks();
    void PrepareRewarded(const std::string& network);
    void Report(bool earned);
    void WakeResting(int32_t adKind);

    std::vector<std::unique_ptr<AdNetwork>> networks_;
    std::map<std::string, NetworkState> state_;
    std::string showingNetwork_;
    int nativeFailures_ = 0;
    bool nativeResting_ = false;
    bool configLoaded_ = false;
};
