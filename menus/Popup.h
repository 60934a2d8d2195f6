#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"

// The base of a popup panel of the game: put it (a subclass of it) on the panel's node,
// build the panel hidden at scale 0 in a canvas that has a PopupController, and the
// panel opens and closes through the scene's controller:
//
//   pausePopup->Show();
//   co_await pausePopup->Closed();
//
// A tap on the backdrop or the back key runs OnCancel (closing, by default) unless
// cancelable is off. Whether it is open is the popup's own business: no flags elsewhere.
class Popup : public engine::Component {
  public:
    bool cancelable = true;

    void Show();
    void Close();
    // True from Show until Close.
    bool IsOpen() const { return state_->open; }

    // Resumes once the panel has fully scaled in (at once when it already has, or when it is not open).
    engine::Routine Shown();
    // Resumes once, in the frame after the panel is hidden by a close (at once when it is not open).
    engine::Routine Closed();

    void OnDestroy() override;

  protected:
    virtual void OnCancel() { Close(); }
    virtual void OnShowCompleted() {}
    virtual void OnCloseCompleted() {}

  private:
    struct State {
        bool open = false;
        bool shown = false;
        bool gone = false;
        int shows = 0;
        int closes = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
