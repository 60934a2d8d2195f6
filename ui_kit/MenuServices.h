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

// The store page for a review; done hears whether it opened, and which page it was.
void RequestReviewGame(std::function<void(bool opened, const std::string& url)> done = {});
// False when nothing opened the link (no browser, no mail app); the caller tells the player.
bool OpenUrl(const std::string& url);
// The toast of a link that nothing opened: where the page is, so the player can go by hand.
std::string LinkNotOpenedMessage(const std::string& url);
// Opens the link, or tells the player with that toast.
void OpenLinkOrTell(const std::string& url);
// Asks for a review, or tells the player where the store page is when it did not open.
void RequestReviewOrTell();
// How links open: the desktop's handler, or a test's stand-in.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace MenuServices
