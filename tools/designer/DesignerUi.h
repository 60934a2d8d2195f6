#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class InputField;
class Label;
class Node;
}  // namespace engine

// The designer tools' look: a dark, quiet workbench so that the tiles carry the colour.
namespace DesignerUi {

inline constexpr const char* TEXT_FONT = "fonts/Quicksand-Bold";
inline constexpr const char* TITLE_FONT = "fonts/CherryBomb-Regular";

inline const engine::Color BACKGROUND{0.11f, 0.12f, 0.16f, 1};
inline const engine::Color PANEL{0.17f, 0.19f, 0.25f, 1};
inline const engine::Color FIELD{0.09f, 0.10f, 0.13f, 1};
inline const engine::Color TEXT{0.93f, 0.94f, 0.97f, 1};
inline const engine::Color MUTED{0.62f, 0.66f, 0.75f, 1};
inline const engine::Color ACCENT{0.27f, 0.55f, 0.95f, 1};
inline const engine::Color GOOD{0.36f, 0.80f, 0.47f, 1};
inline const engine::Color BAD{0.96f, 0.38f, 0.36f, 1};
inline const engine::Color NEUTRAL{0.30f, 0.33f, 0.41f, 1};

// A rounded flat rectangle in a colour.
engine::Image* AddBox(engine::Node* parent, const std::string& name, engine::Vector2 anchor,
                      engine::Vector2 position, engine::Vector2 size, engine::Color color);

// A rounded button with a caption; the node is named `name` (the handler's name without "On"
// and "Clicked"), the caption is its child "Text".
engine::Button* AddButton(engine::Node* parent, const std::string& name, const std::string& caption,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                          engine::Color color = NEUTRAL, float fontSize = 40);

engine::Label* AddText(engine::Node* parent, const std::string& name, const std::string& text, float fontSize,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 position,
                       engine::Vector2 size, bool left = false);

// A one-line text field on a dark box, with a placeholder.
engine::InputField* AddField(engine::Node* parent, const std::string& name, const std::string& placeholder,
                             engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);

// The caption label of a button made by AddButton.
engine::Label* Caption(engine::Button* button);

}  // namespace DesignerUi
