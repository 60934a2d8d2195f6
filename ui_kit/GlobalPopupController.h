#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "ui_kit/ToastStack.h"

class PlayerProgress;

namespace engine {
class Label;
}

// The popup layer of the whole run, on the kept root: the start-up loading screen, the
// full-screen overlay that covers a scene change with its message ("Loading..."), and
// toasts that must outlive the scene that showed them. One instance; a second destroys
// itself. The static entry points act on keepInstance; without one the overlay steps run their
// completion action at once and toasts go nowhere.
class GlobalPopupController : public engine::Component {
  public:
    using Action = std::function<void()>;

    static constexpr float BLOCK_FADE_SECONDS = 0.2f;
    static constexpr float MESSAGE_MOVE_SECONDS = 0.3f;
    static constexpr float LOADING_FADE_SECONDS = 0.2f;
    // Where the message panel rests, hidden, between uses.
    static constexpr float MESSAGE_REST_Y = 200;
    static constexpr float SAVE_TOAST_SECONDS = 2;

    static inline GlobalPopupController* keepInstance = nullptr;

    // Full-screen picture that swallows touches while the overlay is up.
    engine::Node* panelBlockTouch = nullptr;
    // The screen area the message panel moves in.
    engine::Node* panelContent = nullptr;
    // The start-up loading screen (with a transparency group); null once closed.
    engine::Node* panelLoading = nullptr;
    engine::Node* panelMessage = nullptr;
    engine::Label* lbMessage = nullptr;
    engine::Template toastDialog;

    // Builds the layer on its own canvas under parent (the kept object), with the start-up
    // loading screen up when asked for, and makes it keepInstance. When one exists already
    // it is returned and nothing is built. The progress's notices become its toasts (none
    // without one).
    static GlobalPopupController* Create(engine::Node* parent, bool withLoadingScreen,
                                         PlayerProgress* playerProgress = nullptr);

    static void ShowFullScreenPopup(const std::string& message, Action popupCompletedShow = {});
    static void CloseFullScreenPopup(Action popupCompletedClose = {});
    static void CloseLoadingScreen(Action popupCompletedClose = {});
    static void ShowToastDialog(const std::string& message, float delay);

    void InstanceShowFullScreenPopup(const std::string& message, Action popupCompletedShow);
    void InstanceAsyncCloseFullScreenPopup(Action popupCompletedClose);
    void InstanceAsyncCloseLoadingScreen(Action popupCompletedClose);
    void InstanceShowToastDialog(const std::string& message, float delay);

    // True while the overlay is up or on its way up.
    bool IsFullScreenPopupUp() const { return overlayUp_; }
    ToastStack& Toasts() { return toasts_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine AsyncShowFullScreenPopup(std::string message, Action popupCompletedShow);
    engine::Routine AsyncCloseFullScreenPopup(Action popupCompletedClose);
    engine::Routine AsyncCloseLoadingPanel(Action popupCompletedClose);
    engine::Routine AsyncDestroyLoadingPanel();
    void BuildLoadingScreen(engine::Node* canvas);
    void ListenForSaveFailures();

    engine::Node* panelToasts_ = nullptr;
    // The run's progress, outliving this layer; null in tests that build the layer alone.
    PlayerProgress* progress_ = nullptr;
    ToastStack toasts_;
    bool overlayUp_ = false;
};
