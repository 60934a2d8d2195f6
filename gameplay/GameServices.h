#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// What the game scene asks of the run's services: popups, the full-screen overlay, toasts,
// sounds and videos, in one place so every dialog of the scene behaves the same.
namespace GameServices {

using Action = std::function<void()>;

void ShowPopup(engine::Node* popup, Action cancelAction = {}, Action onShowCompleted = {});
void ClosePopup(engine::Node* popup, Action onClosed = {});
void ShowFullScreenPopup(const std::string& message, Action onShown);
void CloseFullScreenPopup(Action onClosed);
void ShowToastDialog(const std::string& message, float seconds);

void PlayButtonClicked();
void PlayPickPiece();
void PlayPieceMatch();
void PlayLevelCompleted();
void PlayLevelFailed();
void PlayRewardCollected();
void PlayVibration();

// A rewarded video: false at once when none is ready; otherwise it plays and later calls back
// with whether the reward was earned.
bool ShowRewardVideo(std::function<void(bool)> onFinished);
// Fills the slot with a native advertisement when one is ready.
void PopulateNativeAd(engine::Node* slot);
void RefreshNativeAd();

}  // namespace GameServices
