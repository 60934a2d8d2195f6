/*
 * Passes the screens' requests on to the popup controllers, the sound manager, the advertising and
 * the review service, mostly one call for one call. Links have logic of their own here: OpenUrl
 * goes through a replaceable opener, and when that reports failure the player gets a toast with
 * the page or mail address instead.
 */
#include "ui_kit/MenuServices.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/ExternalLink.h"
#include "services/AdController.h"
#include "services/AdManager.h"
#include "services/NativeAdDataSource.h"
#include "services/ReviewController.h"
#include "services/SoundManager.h"
#include "ui_kit/GlobalPopupController.h"
#include "ui_kit/PopupController.h"

namespace MenuServices {

void ShowPopup(engine::Node* popup, Action cancelAction, Action onShowCompleted) {
    PopupController::ShowPopup(popup, std::move(cancelAction), std::move(onShowCompleted));
}

void ClosePopup(engine::Node* popup, Action onClosed) {
    PopupController::ClosePopup(popup, std::move(onClosed));
}

void ShowFullScreenPopup(const std::string& message, Action onShown) {
    GlobalPopupController::ShowFullScreenPopup(message, std::move(onShown));
}

void CloseFullScreenPopup(Action onClosed) {
    GlobalPopupController::CloseFullScreenPopup(std::move(onClosed));
}

void CloseLoadingScreen(Action onClosed) { GlobalPopupController::CloseLoadingScreen(std::move(onClosed)); }

void ShowToastDialog(const std::string& message, float seconds) {
    PopupController::ShowToastDialog(message, seconds);
}

void ShowKeptToastDialog(const std::string& message, float seconds) {
    GlobalPopupController::ShowToastDialog(message, seconds);
}

void PlayButtonClicked() { SoundManager::PlayButtonClicked(); }
void PlayBackgroundMusic() { SoundManager::PlayBackgroundMusic(); }
void StopBackgroundMusic() { SoundManager::StopBackgroundMusic(); }
void PlayPieceReturn() { SoundManager::PlayPieceReturn(); }
void PlayGameLevelItemClicked() { SoundManager::PlayGameLevelItemClicked(); }
void PlayRewardCollected() { SoundManager::PlayRewardCollected(); }
void PlayLevelFailed() { SoundManager::PlayLevelFailed(); }
void PlayPickPiece() { SoundManager::PlayPickPiece(); }
void PlayPieceMatch() { SoundManager::PlayPieceMatch(); }
void PlayLevelCompleted() { SoundManager::PlayLevelCompleted(); }
void PlayVibration() { SoundManager::PlayVibration(); }

bool ShowRewardVideo(std::function<void(bool)> onFinished) {
    return AdController::ShowRewardVideo(std::move(onFinished));
}

// A null slot, or one without a NativeAdDataSource, is left as it is.
void PopulateNativeAd(engine::Node* slot) {
    // The slot carries the panel's view (NativeAdDataSource::Build makes one).
    if (auto* panel = slot ? slot->GetComponent<NativeAdDataSource>() : nullptr)
        AdController::ShowNativeAd(panel);
}

void RefreshNativeAd() {
    // Does nothing while the run has no AdManager, as in a scene started without the kept object.
    if (AdManager::instance) AdManager::instance->RefreshNativeAd();
}

void RequestReviewGame(std::function<void(bool, const std::string&)> done) {
    ReviewController::RequestReviewGame(std::move(done));
}

namespace {
// The opener is created on first use and returned by reference, so SetUrlOpener can replace it by
// assigning to the result.
std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener = engine::ExternalLink::Open;
    return opener;
}
}  // namespace

bool OpenUrl(const std::string& url) { return Opener() && Opener()(url); }

std::string LinkNotOpenedMessage(const std::string& url) {
    const std::string mail = "mailto:";
    if (url.rfind(mail, 0) == 0) return "No mail app opened. Write to us at " + url.substr(mail.size());
    std::string page = url;
    for (const std::string scheme : {"https://", "http://"}) {
        if (page.rfind(scheme, 0) == 0) page = page.substr(scheme.size());
    }
    return "No browser opened. The page is at " + page;
}

void OpenLinkOrTell(const std::string& url) {
    if (!OpenUrl(url)) ShowToastDialog(LinkNotOpenedMessage(url), 3);
}

void RequestReviewOrTell() {
    // The lambda captures nothing, so it can run long after the dialog that asked has gone.
    RequestReviewGame([](bool opened, const std::string& url) {
        if (!opened) ShowToastDialog(LinkNotOpenedMessage(url), 3);
    });
}

void SetUrlOpener(std::function<bool(const std::string&)> opener) {
    // An empty function restores the default opener, which lets a test undo its replacement by
    // passing {}.
    Opener() = opener ? std::move(opener) : engine::ExternalLink::Open;
}

}  // namespace MenuServices
