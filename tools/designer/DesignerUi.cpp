/*
 * Builds the designer tools' widgets on top of UiBuilder, giving them a shared sprite, font and
 * border. AddBox and AddText are the base pieces, and AddField puts them together into a text
 * input. AddButton styles its own face and names its label "Text", the name by which Caption finds
 * it again later.
 */
#include "tools/designer/DesignerUi.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace DesignerUi {

Image* AddBox(Node* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
              Color color) {
    Image* box = UiBuilder::AddImage(parent, name, "ui/round_rect", anchor, position, size, color);
    box->SetBorder(24, 24, 24, 24);
    box->borderScale = 0.75f;
    return box;
}

Button* AddButton(Node* parent, const std::string& name, const std::string& caption, Vector2 anchor,
                  Vector2 position, Vector2 size, Color color, float fontSize) {
    Button* button = UiBuilder::AddButton(parent, name, "ui/round_rect", anchor, position, size);
    Image* face = button->GetNode()->GetComponent<Image>();
    // Same border and scale as in AddBox, so boxes and buttons keep matching corners; change both
    // together.
    face->SetBorder(24, 24, 24, 24);
    face->borderScale = 0.75f;
    face->color = color;
    // The label is 20 narrower and 8 lower than the button: a 200 by 80 button leaves 180 by 72
    // for its caption.
    Label* text = UiBuilder::AddLabel(button->GetNode(), "Text", caption, TEXT_FONT, fontSize, TEXT,
                                      {0.5f, 0.5f}, {0, 2}, {size.x - 20, size.y - 8});
    text->shrinkToFit = true;
    text->raycastTarget = false;
    return button;
}

Label* AddText(Node* parent, const std::string& name, const std::string& text, float fontSize, Color color,
               Vector2 anchor, Vector2 position, Vector2 size, bool left) {
    Label* label =
        UiBuilder::AddLabel(parent, name, text, TEXT_FONT, fontSize, color, anchor, position, size);
    label->raycastTarget = false;
    label->shrinkToFit = true;
    if (left) label->alignment = TextAnchor::MiddleLeft;
    return label;
}

InputField* AddField(Node* parent, const std::string& name, const std::string& placeholder, Vector2 anchor,
                     Vector2 position, Vector2 size) {
    Image* box = AddBox(parent, name, anchor, position, size, FIELD);
    Node* node = box->GetNode();
    auto* field = node->AddComponent<InputField>();
    // Both labels share one rectangle, so typed text starts where the placeholder did.
    field->textLabel =
        AddText(node, "Text", "", 38, TEXT, {0.5f, 0.5f}, {0, 0}, {size.x - 40, size.y - 10}, true);
    field->placeholder = AddText(node, "Placeholder", placeholder, 38, MUTED, {0.5f, 0.5f}, {0, 0},
                                 {size.x - 40, size.y - 10}, true);
    return field;
}

Label* Caption(Button* button) {
    Node* text = button->GetNode()->FindChild("Text");
    // Gives null when the button has no child named "Text".
    return text ? text->GetComponent<Label>() : nullptr;
}

}  // namespace DesignerUi
