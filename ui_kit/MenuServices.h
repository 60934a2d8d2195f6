#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// What the menus and the game scene ask of the run's services: popups, the full-screen overlay,
// toasts, sounds, videos, native advertisements and outside links. One place, so every screen
// and every dialog behaves the same.
namespace MenuServices {

using Action = std::function<void()>;

void ShowPopup(engine::Node* popup, Action cancelAction = {}, Action onShowCompleted = {});
void ClosePopup(engine::Node* popup, Action onClosed = {});
void ShowFullScreenPopup(const std::string& message, Action onShown);
void CloseFullScreenPopup(Action onClosed);
void CloseLoadingScreen(Action onClosed);
// A toast of the scene on screen: it goes when the scene goes.
void ShowToastDialog(const std::string& message, float seconds);
// A toast on the run's kept layer, above the full-screen overlay: for news that comes just as
// the scene leaves, so the player still reads it over the loading card and the next scene.
void ShowKeptToastDialog(const std::string& message, float seconds);

void PlayButtonClicked();
void PlayBackgroundMusic();
void StopBackgroundMusic();
void PlayPieceReturn();
void PlayGameLevelItemClicked();
void PlayRewardCollected();
void PlayLevelFailed();
void PlayPickPiece();
void PlayPieceMatch();
void PlayLevelCompleted();
void PlayVibration();

// A rewarded video: false at once when none is ready; otherwise it plays and later calls
// back with whether the reward was earned.
bool ShowRewardVideo(std::function<void(bool)> onFinished);
// Fills the slot with a native advertisement when one is ready.
void PopulateNativeAd(engine::Node* slot);
void RefreshNativeAd();

void RequestReviewGame();
void OpenUrl(const std::string& url);

}  // namespace MenuServices
