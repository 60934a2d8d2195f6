#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/NodeRef.h"
#include "services/AdFill.h"
#include "services/AdNetwork.h"
#include "services/HousePromo.h"

namespace engine {
class Node;
}

class HouseVideoPanel;

// The game's own ad network, built in: it serves the game's promos, never touches the
// network, and answers as the fill mode says (AdFillMode). Loads take a moment, as a real
// network's do, so the game's buttons meet an ad that is not ready yet.
class HouseAdNetwork : public AdNetwork {
  public:
    static constexpr float LOAD_SECONDS = 0.5f;

    // host: the node that carries the timers and the video's canvas (the kept object).
    HouseAdNetwork(std::string key, bool servesNative, engine::Node* host);

    // Whether this try of a flaky network fails (1 in `outOf`); the shared random
    // generator by default, so a seeded run is reproducible. Tests fix it.
    std::function<bool(int outOf)> flakyFails;
    // The fill mode, read at every load; AdFillMode::Current by default.
    std::function<AdFill()> fill;

    const std::string& Key() const override { return key_; }
    void Initialize(AdNetworkListener* listener) override;
    void LoadRewarded() override;
    bool IsRewardedReady() const override { return rewardedReady_; }
    void ShowRewarded() override;
    bool SupportsNative() const override { return servesNative_; }
    void LoadNative() override;
    bool IsNativeReady() const override { return nativeReady_; }
    void DropNative() override;
    void PopulateNative(NativeAdDataSource& panel) override;

    // The video on screen, or null.
    HouseVideoPanel* Showing() const;

  private:
    bool Fails();

    std::string key_;
    bool servesNative_;
    engine::NodeRef host_;
    AdNetworkListener* listener_ = nullptr;
    std::vector<HousePromo> promos_;
    size_t nextPromo_ = 0;
    size_t nativePromo_ = 0;
    bool rewardedLoading_ = false;
    bool rewardedReady_ = false;
    bool nativeLoading_ = false;
    bool nativeReady_ = false;
    engine::NodeRef showing_;
};
