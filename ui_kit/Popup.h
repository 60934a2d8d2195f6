#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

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
    // Off for a panel the player must see the board through: no backdrop dims or blocks what is
    // behind it, so the scene keeps its own taps off while it is up.
    bool dimsBehind = true;

    Popup();

    void Show();
    void Close();
    // True from Show until Close.
    bool IsOpen() const { return open_; }

    // Fires once the panel has fully scaled in, or is closed before it got there; already
    // fired while the popup is not open.
    engine::Signal Shown() const { return shown_; }
    // Fires once the panel is hidden after a close; already fired while it is not open.
    engine::Signal Closed() const { return closed_; }

  protected:
    virtual void OnCancel() { Close(); }
    virtual void OnShowCompleted() {}
    virtual void OnCloseCompleted() {}

  private:
    bool open_ = false;
    // Tells a completion of an earlier opening from the current one.
    int shows_ = 0;
    engine::Signal shown_;
    engine::Signal closed_;
};
