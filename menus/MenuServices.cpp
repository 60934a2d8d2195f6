#include "menus/MenuServices.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/ExternalLink.h"

namespace MenuServices {

void ShowPopup(engine::Node* popup, Action, Action onShowCompleted) {
    if (!popup) return;
    popup->SetActive(true);
    popup->localScale = {1, 1};
    if (onShowCompleted) onShowCompleted();
}

void ClosePopup(engine::Node* popup, Action onClosed) {
    if (popup) popup->SetActive(false);
    if (onClosed) onClosed();
}

void ShowFullScreenPopup(const std::string&, Action onShown) {
    if (onShown) onShown();
}

void CloseFullScreenPopup(Action onClosed) {
    if (onClosed) onClosed();
}

void CloseLoadingScreen(Action onClosed) {
    if (onClosed) onClosed();
}

void ShowToastDialog(const std::string& message, float) { engine::Log::Write("Toast: " + message); }

void PlayButtonClicked() {}
void PlayBackgroundMusic() {}
void StopBackgroundMusic() {}
void PlayPieceReturn() {}
void PlayGameLevelItemClicked() {}
void PlayRewardCollected() {}

bool ShowRewardVideo(std::function<void(bool)>) { return false; }

void RequestReviewGame() {}

void OpenUrl(const std::string& url) { engine::ExternalLink::Open(url); }

}  // namespace MenuServices
