/*
 * Hands each menu request straight on to the class that carries it out: popups and toasts to
 * PopupController, the overlay and loading screen to GlobalPopupController, sounds to
 * SoundManager. Nothing is stored here, so the order of calls and their outcome rest with those
 * classes.
 */
#include "menus/MenuServices.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/ExternalLink.h"
#include "menus/GlobalPopupController.h"
#include "menus/PopupController.h"
#include "services/AdController.h"
#include "services/ReviewController.h"
#include "services/SoundManager.h"

namespace MenuServices {

// The callbacks come by value and are moved on, so one the caller leaves out arrives at
// PopupController as an empty function.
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

void PlayButtonClicked() { SoundManager::PlayButtonClicked(); }
void PlayBackgroundMusic() { SoundManager::PlayBackgroundMusic(); }
void StopBackgroundMusic() { SoundManager::StopBackgroundMusic(); }
void PlayPieceReturn() { SoundManager::PlayPieceReturn(); }
void PlayGameLevelItemClicked() { SoundManager::PlayGameLevelItemClicked(); }
void PlayRewardCollected() { SoundManager::PlayRewardCollected(); }
void PlayLevelFailed() { SoundManager::PlayLevelFailed(); }

// The result tells only whether a video started; the reward is settled through onFinished, so pay
// nothing on true alone.
bool ShowRewardVideo(std::function<void(bool)> onFinished) {
    return AdController::ShowRewardVideo(std::move(onFinished));
}

void RequestReviewGame() { ReviewController::RequestReviewGame(); }

void OpenUrl(const std::string& url) { engine::ExternalLink::Open(url); }

}  // namespace MenuServices
