#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Label;

// How a label's text looks, as one value every menu can share. Start from one of the
// game's styles and change what differs:
//   LabelStyle style = LabelStyle::Title(72, LabelStyle::RIBBON_EDGE);
//   style.color = LabelStyle::GOLD;
struct LabelStyle {
    static constexpr const char* DISPLAY_FONT = "fonts/CherryBomb-Regular";
    static constexpr const char* TEXT_FONT = "fonts/Quicksand-Bold";

    // Outline colours that go with the kit's panels and buttons.
    static constexpr Color PURPLE_EDGE{0.33f, 0.2f, 0.5f, 1};
    static constexpr Color BROWN_EDGE{0.55f, 0.3f, 0.2f, 1};
    static constexpr Color BLUE_EDGE{0.12f, 0.25f, 0.55f, 1};
    static constexpr Color GREEN_EDGE{0.1f, 0.4f, 0.15f, 1};
    static constexpr Color RIBBON_EDGE{0.45f, 0.1f, 0.18f, 1};
    static constexpr Color WOOD_EDGE{0.45f, 0.28f, 0.1f, 1};
    static constexpr Color GOLD{1, 0.85f, 0.3f, 1};

    std::string font = TEXT_FONT;
    float size = 48;
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 1};
    // Canvas units; 0 for none.
    float outlineWidth = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool shrinkToFit = false;
    bool wrap = false;

    // Headings and popup titles: the rounded display font with a thick edge; long titles shrink to fit.
    static LabelStyle Title(float size = 84, Color edge = PURPLE_EDGE);
    // Running text and messages.
    static LabelStyle Body(float size = 46, Color edge = BROWN_EDGE);
    // The caption of a pressable button.
    static LabelStyle Button(float size = 64, Color edge = GREEN_EDGE);
    // Counters: coins, badges, scores.
    static LabelStyle Number(float size = 50, Color edge = BLUE_EDGE);

    void ApplyTo(Label& label) const;
};

}  // namespace engine
