#pragma once

#include "ui_kit/Popup.h"

namespace engine {
class Node;
}

// The rate request: five stars, rate or later. Rating stays open; the player closes it.
class RateUsPopup : public Popup {
  public:
    static RateUsPopup* Build(engine::Node* layer);

    void OnButtonRateUsClicked();
    void OnButtonRateUsCloseClicked();
};
