#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/LabelStyle.h"
#include "engine/ui/Place.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

// The menus' shared look: the two fonts, outlined titles, pill and round buttons, and a
// background that covers any window shape without stretching.
namespace MenuUi {

inline constexpr const char* TITLE_FONT = "fonts/CherryBomb-Regular";
inline constexpr const char* TEXT_FONT = "fonts/Quicksand-Bold";

inline const engine::Color WHITE{1, 1, 1, 1};
inline const engine::Color PURPLE_EDGE{0.33f, 0.2f, 0.5f, 1};
inline const engine::Color GREEN_EDGE{0.1f, 0.4f, 0.15f, 1};
inline const engine::Color BLUE_EDGE{0.12f, 0.25f, 0.55f, 1};
inline const engine::Color ORANGE_EDGE{0.55f, 0.3f, 0.08f, 1};
inline const engine::Color RED_EDGE{0.5f, 0.1f, 0.12f, 1};
inline const engine::Color BROWN_TEXT{0.42f, 0.26f, 0.14f, 1};

engine::Label* Title(engine::Node* parent, const std::string& name, const std::string& text, float size,
                     engine::Color edge, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 box);
// Body text: never spills out of its box.
engine::Label* Text(engine::Node* parent, const std::string& name, const std::string& text, float size,
                    engine::Color color, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 box);
// A pill picture stretched sideways with its round ends kept.
engine::Image* Pill(engine::Node* parent, const std::string& name, const std::string& picture,
                    engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
// A pill button with a title; the button's node carries the name scripts press.
engine::Button* PillButton(engine::Node* parent, const std::string& name, const std::string& picture,
                           const std::string& caption, engine::Color edge, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size, std::function<void()> onClick);
// A round button with a white icon.
engine::Button* RoundButton(engine::Node* parent, const std::string& name, const std::string& picture,
                            const std::string& icon, engine::Vector2 anchor, engine::Vector2 pos, float size,
                            std::function<void()> onClick);
// The cream popup card with a ribbon title; children go on the returned node.
engine::Node* PopupCard(engine::Node* parent, const std::string& name, const std::string& title,
                        engine::Vector2 size, engine::Label** titleLabel = nullptr);
// A title as every ribbon and the overlay card show it: in capitals, whoever wrote it.
std::string Capitals(const std::string& text);
// The text cut at a whole character, with an ellipsis, so it fits maxWidth with the label's
// font (0: the label's own width). Text that fits comes back unchanged.
std::string FitText(const engine::Label* label, const std::string& text, float maxWidth);
// A full-canvas picture that keeps its aspect and covers the whole window.
engine::Image* CoverImage(engine::Node* parent, const std::string& name, const std::string& picture);

// The same looks as styles, for dialogs laid out with Place.
engine::LabelStyle TitleStyle(float size, engine::Color edge);
engine::LabelStyle BodyStyle(float size, engine::Color color);
// A label that takes no taps.
engine::Label* AddLabel(engine::Node* parent, const std::string& name, const std::string& text,
                        const engine::LabelStyle& style, const engine::Place& place);
// A round button: its white icon takes the middle 60 % of the disc.
engine::ButtonDef RoundButtonDef(std::string name, std::string picture, std::string icon,
                                 const engine::Place& place, std::function<void()> onClick);
// A pill button of the table with its caption.
engine::Button* PillButton(engine::Node* parent, const engine::ButtonDef& def, const std::string& caption,
                           engine::Color edge);
// The grey round close button in a card's corner.
engine::Button* CloseButton(engine::Node* card, const std::string& name, std::function<void()> onClick);

}  // namespace MenuUi

// Keeps an image covering its canvas at the picture's aspect, whatever the window's shape.
class CoverCanvas : public engine::Component {
  public:
    void Update() override;
};
