#pragma once

#include "engine/Component.h"

namespace engine {
class Node;
}  // namespace engine

// The daily-return calendar's panel; its day cards are DailyReturnItem. Nothing shows them yet: they hold
// their parts for a scene that will, and no code reads or writes them.
class PanelDailyReturnController : public engine::Component {
  public:
    // The day card copied once per day.
    engine::Node* itemTemplate = nullptr;
    engine::Node* panelContent = nullptr;
    bool firstTimesLoad = true;
};
