#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// What the menus ask of the run's services: popups, the full-screen overlay, toasts, sounds,
// rewarded videos and outside links. One place, so every menu screen behaves the same.
namespace MenuServices {

using Action = std::function<void()>;

void ShowPopup(engine::Node* popup, Action cancelAction = {}, Action onShowCompleted = {});
void ClosePopup(engine::Node* popup, Action onClosed = {});
void ShowFullScreenPopup(const std::string& message, Action onShown);
void CloseFullScreenPopup(Action onClosed);
void CloseLoadingScreen(Action onClosed);
void ShowToastDialog(const std::string& message, float seconds);

void PlayButtonClicked();
void PlayBackgroundMusic();
void StopBackgroundMusic();
void PlayPieceReturn();
void PlayGameLevelItemClicked();
void PlayRewardCollected();
void PlayLevelFailed();

// A rewarded video: false at once when none is ready; otherwise it plays and later calls
// back with whether the reward was earned.
bool ShowRewardVideo(std::function<void(bool)> onFinished);

void RequestReviewGame();
void OpenUrl(const std::string& url);

}  // namespace MenuServices
