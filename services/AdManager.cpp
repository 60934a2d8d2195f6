/*
 * Runs the ad networks: Start reads the configuration and initializes them, and they answer
 * through the On... callbacks. Each network loads a rewarded video ahead; NetworkState tracks its
 * loading, failures and rest, and showingNetwork_ names the one that is playing. An offer goes
 * from AdAvailable to ShowRewardAd to Report, which hands the result over once. Native ads take
 * their own path, requested from Update under flags of their own. Custom networks have to be set
 * before Start, which fills an empty list with house networks.
 */
#include "services/AdManager.h"

#include "content/RequestUrl.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "services/HouseAdNetwork.h"
#include "services/NativeAdDataSource.h"

using namespace engine;

namespace {
std::string Setting(const char* name) { return AdConfigs::BuildSetting(name).value_or(""); }
}  // namespace

const std::string& AdManager::ADPROVIDER_NET1() {
    static const std::string key = Setting("AD_PROVIDER_NET1");
    return key;
}
const std::string& AdManager::ADPROVIDER_NET2() {
    static const std::string key = Setting("AD_PROVIDER_NET2");
    return key;
}
const std::string& AdManager::ADPROVIDER_NET3() {
    static const std::string key = Setting("AD_PROVIDER_NET3");
    return key;
}

void AdManager::Awake() {
    // The first manager stays and a later one destroys its own node; Start checks instance again
    // to keep such a duplicate idle.
    if (instance && instance != this) {
        GetNode()->Destroy();
        return;
    }
    instance = this;
    andRewardBasedVideoID = Setting("AD_NET1_REWARDED_ID");
    andNativeID = Setting("AD_NET1_NATIVE_ID");
    net3RewardVideoID = Setting("AD_NET3_REWARDED_ID");
}

void AdManager::OnDestroy() {
    // A duplicate on its way out must not clear the pointer to the manager that stayed.
    if (instance == this) instance = nullptr;
}

void AdManager::SetNetworks(std::vector<std::unique_ptr<AdNetwork>> networks) {
    networks_ = std::move(networks);
    state_.clear();
}

AdNetwork* AdManager::Network(const std::string& key) const {
    // A build setting that is absent gives an empty key, which must not match a network that has
    // no key either.
    if (key.empty()) return nullptr;
    for (const auto& n : networks_) {
        if (n->Key() == key) return n.get();
    }
    return nullptr;
}

void AdManager::SetConfig(AdConfigs configs) {
    adConfigs = std::move(configs);
    configLoaded_ = true;
}

void AdManager::Start() {
    if (instance != this) return;
    if (!configLoaded_) {
        configLoaded_ = true;
        std::string error;
        auto text = Resources::LoadText(RequestUrl::AD_CONFIG);
        auto parsed = text ? AdConfigs::FromResourceText(*text, &error) : std::nullopt;
        if (parsed) {
            adConfigs = std::move(*parsed);
        } else {
            // No advertisement then: every offer says "Oops... NO ADS FOUND", nothing breaks.
            Log::Write("ADS: " + (text ? error : std::string("resource adconfig is missing")));
        }
    }
    InitializeNetworks();
}

void AdManager::InitializeNetworks() {
    if (alreadyLoad) return;
    alreadyLoad = true;
    if (networks_.empty()) {
        // No ad SDK exists for this platform: the house network stands behind every key.
        networks_.push_back(std::make_unique<HouseAdNetwork>(ADPROVIDER_NET1(), true, GetNode()));
        networks_.push_back(std::make_unique<HouseAdNetwork>(ADPROVIDER_NET2(), false, GetNode()));
        networks_.push_back(std::make_unique<HouseAdNetwork>(ADPROVIDER_NET3(), false, GetNode()));
    }
    for (const auto& n : networks_) n->Initialize(this);
}

void AdManager::OnNetworkInitialized(const std::string& network) {
    state_[network].initialized = true;
    if (network == ADPROVIDER_NET1()) net1Initialized = true;
    PrepareRewarded(network);
}

// The conditions are all checked here, so callbacks, retry timers and WakeResting can call it
// freely and a network has at most one load under way.
void AdManager::PrepareRewarded(const std::string& network) {
    AdNetwork* n = Network(network);
    NetworkState& s = state_[network];
    if (!n || !s.initialized || s.loading || n->IsRewardedReady() || showingNetwork_ == network) return;
    // Set before the call, so that a network answering within LoadRewarded has its answer kept.
    s.loading = true;
    n->LoadRewarded();
}

void AdManager::OnRewardedLoaded(const std::string& network) {
    NetworkState& s = state_[network];
    s.loading = false;
    s.failures = 0;
    s.resting = false;
}

void AdManager::OnRewardedFailedToLoad(const std::string& network, const std::string& reason) {
    NetworkState& s = state_[network];
    s.loading = false;
    // Counts failures in a row, as a load resets it. Past the limit the retries end, and the
    // network rests until an offer finds no ad and wakes it.
    if (++s.failures > MAX_RETRIES) {
        if (!s.resting) Log::Write("ADS: " + network + " has no rewarded video (" + reason + "), resting");
        s.resting = true;
        return;
    }
    Tween::Delay(GetNode(), RETRY_SECONDS, [this, network] { PrepareRewarded(network); });
}

// The configuration's order is the priority: the first entry that is ready wins. The pointer leads
// into adConfigs and is good only until that list is replaced. A miss has a side effect, as it
// wakes resting networks so that a later offer may succeed.
const AdConfig* AdManager::AdAvailable(int32_t adKind) {
    for (const AdConfig& c : adConfigs.listAdConfig) {
        if (c.adKind != adKind) continue;
        AdNetwork* n = Network(c.adProvider);
        if (!n) continue;
        if (adKind == ADKIND_REWARD && n->IsRewardedReady() && showingNetwork_.empty()) return &c;
        // Only network 1 serves native advertisements.
        if (adKind == ADKIND_NATIVE && c.adProvider == ADPROVIDER_NET1() && n->SupportsNative() &&
            unifiedNativeAdLoaded && n->IsNativeReady()) {
            return &c;
        }
    }
    WakeResting(adKind);
    return nullptr;
}

void AdManager::WakeResting(int32_t adKind) {
    if (adKind == ADKIND_REWARD) {
        for (auto& [network, s] : state_) {
            if (!s.resting) continue;
            s.resting = false;
            // Back to zero, so a woken network gets its full number of retries again.
            s.failures = 0;
            PrepareRewarded(network);
        }
    } else if (adKind == ADKIND_NATIVE && nativeResting_) {
        nativeResting_ = false;
        nativeFailures_ = 0;
        requestNativeAd = false;
    }
}

void AdManager::ShowRewardAd(const AdConfig& config, std::function<void(bool)> callback) {
    // Only one answer is ever pending: whoever asked before hears "not earned" now rather than never.
    Report(false);
    savedCallback = std::move(callback);
    AdNetwork* n = Network(config.adProvider);
    // When the video can't start, the callback hears false before this method returns.
    if (!n || !n->IsRewardedReady() || !showingNetwork_.empty()) {
        Report(false);
        return;
    }
    // Set before the call, so that a network that closes or fails within ShowRewarded can clear
    // it.
    showingNetwork_ = config.adProvider;
    n->ShowRewarded();
}

// The callback is taken out before it runs, so it may ask for another video without losing the new
// callback. It also makes later reports harmless: true on earning, then false on closing, reaches
// the caller as true alone.
void AdManager::Report(bool earned) {
    if (!savedCallback) return;
    std::function<void(bool)> callback = std::move(savedCallback);
    savedCallback = nullptr;
    callback(earned);
}

void AdManager::OnRewardEarned(const std::string& /*network*/) { Report(true); }

void AdManager::OnRewardedClosed(const std::string& network) {
    // Cleared before PrepareRewarded, which refuses to load for a network that is still showing.
    if (showingNetwork_ == network) showingNetwork_.clear();
    // Closed before the end: nothing earned (after an earned reward this reports nothing).
    Report(false);
    PrepareRewarded(network);
}

void AdManager::OnRewardedFailedToShow(const std::string& network, const std::string& reason) {
    Log::Write("ADS: " + network + " could not show its video (" + reason + ")");
    if (showingNetwork_ == network) showingNetwork_.clear();
    Report(false);
    PrepareRewarded(network);
}

void AdManager::Update() {
    // requestNativeAd stays true while a load runs, during the wait for a retry and after a
    // success, so Update doesn't ask again each frame.
    if (!net1Initialized || requestNativeAd || nativeResting_) return;
    AdNetwork* n = Network(ADPROVIDER_NET1());
    if (!n || !n->SupportsNative()) return;
    requestNativeAd = true;
    // Reset before the call, or an answer given within LoadNative would be overwritten.
    unifiedNativeAdLoaded = false;
    n->LoadNative();
}

void AdManager::OnNativeLoaded(const std::string& /*network*/) {
    unifiedNativeAdLoaded = true;
    nativeFailures_ = 0;
}

void AdManager::OnNativeFailedToLoad(const std::string& network, const std::string& reason) {
    if (++nativeFailures_ > MAX_RETRIES) {
        Log::Write("ADS: " + network + " has no native advertisement (" + reason + "), resting");
        nativeResting_ = true;
        // The request is over, but nativeResting_ still holds Update back until WakeResting or
        // RefreshNativeAd clears it.
        requestNativeAd = false;
        return;
    }
    Tween::Delay(GetNode(), RETRY_SECONDS, [this] { requestNativeAd = false; });
}

void AdManager::PopulateNativeAd(NativeAdDataSource* nativeAdDataSource, const AdConfig& adConfig) {
    // Returns without a word when nothing can be filled in, so callers ask the panel whether it
    // was.
    if (!nativeAdDataSource || adConfig.adProvider != ADPROVIDER_NET1() || !unifiedNativeAdLoaded) return;
    if (AdNetwork* n = Network(adConfig.adProvider); n && n->IsNativeReady()) {
        n->PopulateNative(*nativeAdDataSource);
    }
}

// Drops the current native ad and forgets past failures, so that the next Update can request a new
// one.
void AdManager::RefreshNativeAd() {
    if (AdNetwork* n = Network(ADPROVIDER_NET1())) n->DropNative();
    requestNativeAd = false;
    unifiedNativeAdLoaded = false;
    nativeResting_ = false;
    nativeFailures_ = 0;
}
