#pragma once

#include "ui_kit/Popup.h"

namespace engine {
class Node;
}

// More games: a word about the maker's other games and the way to their store page.
class MoreGamesPopup : public Popup {
  public:
    static MoreGamesPopup* Build(engine::Node* layer);

    void OnButtonMoreGamesTryNowClicked();
    void OnButtonMoreGamesCloseClicked();
};
