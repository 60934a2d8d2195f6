#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/NodeRef.h"
#include "engine/ui/KeyHandler.h"
#include "ui_kit/ToastStack.h"

namespace engine {
class Label;
class WarmUp;
}  // namespace engine

// The popups and toasts of one scene. Every popup panel is shown and closed through it:
// behind a dimmed backdrop that swallows touches, scaling in with an overshoot and out
// again, with a completion action. A tap on the backdrop or the back key (Escape) runs
// the cancel action of the popup on top; without one, Escape presses the popup's close
// button (a button whose name ends in "Close") where it has one. The panels rest hidden at
// scale 0. A key handler that took Escape before it (EventSystem::TakeKey) keeps it.
//
// A popup's first opening would read its pictures from their files and rasterise its texts in
// the frames that show it. So the closed popups (the hidden panels of its canvas) are made
// ahead in the frames where nothing moves, from the scene's second frame, by the canvas's
// engine::WarmUp, which Create adds beside the controller.
//
// Each scene that has popups creates one (Create); it replaces the previous scene's as
// keepInstance. The static entry points act on keepInstance and do nothing without one.
class PopupController : public engine::Component, public engine::KeyHandler {
  public:
    using Action = std::function<void()>;

    static constexpr float BACKDROP_ALPHA = 0.7f;
    static constexpr float BACKDROP_FADE_SECONDS = 0.2f;
    static constexpr float SCALE_SECONDS = 0.3f;

    static inline PopupController* keepInstance = nullptr;

    engine::Node* panelSafeContent = nullptr;
    // Toasts of the scene go here, above the popups.
    engine::Node* panelCommonDialogs = nullptr;
    // The scene's backdrop: a full-screen image with a button.
    engine::Node* panelBlockTouch = nullptr;
    engine::Node* panelMessage = nullptr;
    engine::Label* lbMessage = nullptr;
    engine::Template toastDialog;

    // The usual set-up: a backdrop and a toast layer on top of the given canvas, with the
    // game's toast, and the new controller made keepInstance. Build the scene's popup
    // panels in the same canvas (hidden, scale 0) after calling it; they draw above the backdrop.
    static PopupController* Create(engine::Node* canvas);

    static void ShowPopup(engine::Node* popupTransform, Action cancelAction = {},
                          Action onShowCompleted = {});
    static void ShowPopup(engine::Node* blockTouchTransform, engine::Node* popupTransform,
                          Action cancelAction, Action onShowCompleted);
    static void ClosePopup(engine::Node* popupTransform, Action popupClosedComplete = {});
    static void ClosePopup(engine::Node* blockTouchTransform, engine::Node* popupTransform,
                           Action popupClosedComplete);
    static void ShowToastDialog(const std::string& message, float delay);
    // Makes one thing the panel's first showing would make in its frame and nobody has made
    // yet: a picture read from its file (at the size it rests at) or a text rasterised; false
    // when none is left. For a caller that spreads a panel's work over the frames before it
    // opens, ahead of the controller's own work in spare frames.
    static bool PrepareNext(engine::Node* popupTransform);

    void InstanceShowPopup(engine::Node* blockTouchTransform, engine::Node* popupTransform,
                           Action cancelAction, Action onShowCompleted);
    void InstanceClosePopup(engine::Node* blockTouchTransform, engine::Node* popupTransform,
                            Action popupClosedComplete);
    void InstanceShowToastDialog(const std::string& message, float delay);

    // True from ShowPopup until ClosePopup of that panel.
    static bool IsPopupOpen(const engine::Node* popupTransform);
    static bool AnyPopupOpen();
    // The panel of the popup on top (the one the back key would cancel), or null.
    static engine::Node* TopPopup();
    // What a scene's own back-key handler asks first: true while a popup is open, in the
    // frame in which the back key closed one (handlers hear the key in tree order), while a
    // rewarded video is on screen and while the full-screen overlay is up.
    static bool BlocksBack();

    ToastStack& Toasts() { return toasts_; }
    // True while pictures and texts of the scene's closed popups wait for spare frames.
    bool Preparing() const;
    // The most pixels the work ahead may add (pictures at the size they are held, texts as
    // rasterised), for a scene near its memory goal; what does not fit is made when its popup
    // opens. 0: no limit. Set before the scene's first frame.
    double prepareBudgetPixels = 0;
    // Whether texts are rasterised ahead too. Each font size a text needs is opened with it, and
    // an open font holds more memory than its text's pixels.
    bool prepareTexts = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnKey(const std::string& name) override;

  private:
    struct OpenPopup {
        engine::NodeRef popup;
        engine::NodeRef backdrop;
        Action cancelAction;
        uint64_t token = 0;
    };

    engine::Routine AsyncShowPopup(engine::NodeRef backdrop, engine::NodeRef popup, Action onShowCompleted,
                                   uint64_t token);
    engine::Routine AsyncClosePopup(engine::NodeRef backdrop, engine::NodeRef popup,
                                    Action popupClosedComplete);
    OpenPopup* Find(const engine::Node* popup);
    OpenPopup* TopOn(const engine::Node* backdrop);
    void ListenTo(engine::Node* backdrop, const OpenPopup* top);
    void RunCancel(engine::NodeRef popup, uint64_t token);

    std::vector<OpenPopup> open_;
    uint64_t nextToken_ = 1;
    int64_t backFrame_ = -1;
    engine::WarmUp* warmUp_ = nullptr;
    ToastStack toasts_;
};
