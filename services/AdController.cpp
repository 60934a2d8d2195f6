/*
 * Asks the AdManager for a ready ad and passes the request on; without a manager or a ready ad
 * both calls return false.
 */
#include "services/AdController.h"

#include "services/AdManager.h"
#include "services/NativeAdDataSource.h"

bool AdController::ShowRewardVideo(std::function<void(bool)> onResult) {
    AdManager* ads = AdManager::instance;
    const AdConfig* config = ads ? ads->AdAvailable(AdManager::ADKIND_REWARD) : nullptr;
    // On this path onResult is never called: the caller must act on false.
    if (!config) return false;
    ads->ShowRewardAd(*config, std::move(onResult));
    return true;
}

bool AdController::ShowNativeAd(NativeAdDataSource* panel) {
    AdManager* ads = AdManager::instance;
    const AdConfig* config = ads ? ads->AdAvailable(AdManager::ADKIND_NATIVE) : nullptr;
    if (!config || !panel) return false;
    ads->PopulateNativeAd(panel, *config);
    return panel->Filled();
}
