/*
 * Creates UI nodes in code, each as a new child of the given parent with a RectTransform already
 * laid out. The richer builders stack on the simpler ones: a button starts as an image, an image
 * or label starts as a panel, and the component is then added to that same node. Layout comes
 * either as loose anchor, position and size values or as a Place or Fill. The parent is used
 * without a check, so it must not be null.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The RectTransform keeps its default values here, because a node with a Canvas reports the canvas
// size instead of computing one from its anchors.
Node* UiBuilder::AddCanvas(Node* parent, const std::string& name) {
    Node* node = parent->CreateChild(name);
    node->AddComponent<RectTransform>();
    node->AddComponent<Canvas>();
    return node;
}

Node* UiBuilder::AddPanel(Node* parent, const std::string& name, Vector2 anchor, Vector2 position,
                          Vector2 size, Vector2 pivot) {
    Node* node = parent->CreateChild(name);
    node->AddComponent<RectTransform>()->Place(anchor, position, size, pivot);
    return node;
}

Node* UiBuilder::AddStretched(Node* parent, const std::string& name, float margin) {
    Node* node = parent->CreateChild(name);
    // A margin of 20 makes the node 40 units narrower and lower than its parent, and it keeps
    // following the parent's size.
    node->AddComponent<RectTransform>()->Stretch(margin, margin, margin, margin);
    return node;
}

Image* UiBuilder::AddImage(Node* parent, const std::string& name, const std::string& picture, Vector2 anchor,
                           Vector2 position, Vector2 size, Color color) {
    Node* node = AddPanel(parent, name, anchor, position, size);
    auto* image = node->AddComponent<Image>();
    // Without a picture name SetPicture() is not called, and the colour set below is what shows.
    if (!picture.empty()) image->SetPicture(picture);
    image->color = color;
    return image;
}

Label* UiBuilder::AddLabel(Node* parent, const std::string& name, const std::string& text,
                           const std::string& font, float fontSize, Color color, Vector2 anchor,
                           Vector2 position, Vector2 size) {
    Node* node = AddPanel(parent, name, anchor, position, size);
    // This overload sets only text, font, size and colour; outline, alignment, shrinking and
    // wrapping stay at the label's own defaults. The LabelStyle overload sets those too.
    auto* label = node->AddComponent<Label>();
    label->text = text;
    label->font = font;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

Button* UiBuilder::AddButton(Node* parent, const std::string& name, const std::string& picture,
                             Vector2 anchor, Vector2 position, Vector2 size) {
    Image* image = AddImage(parent, name, picture, anchor, position, size);
    // The button shares the image's node, so a pointer hit on the face finds the button without
    // climbing the hierarchy.
    auto* button = image->GetNode()->AddComponent<Button>();
    button->targetGraphic = image;
    return button;
}

Node* UiBuilder::AddPanel(Node* parent, const std::string& name, const Place& place) {
    Node* node = parent->CreateChild(name);
    node->AddComponent<RectTransform>()->Place(place);
    return node;
}

Node* UiBuilder::AddStretched(Node* parent, const std::string& name, const Fill& fill) {
    Node* node = parent->CreateChild(name);
    node->AddComponent<RectTransform>()->Stretch(fill);
    return node;
}

Image* UiBuilder::AddImage(Node* parent, const std::string& name, const std::string& picture,
                           const Place& place, Color color) {
    Node* node = AddPanel(parent, name, place);
    auto* image = node->AddComponent<Image>();
    if (!picture.empty()) image->SetPicture(picture);
    image->color = color;
    return image;
}

Label* UiBuilder::AddLabel(Node* parent, const std::string& name, const std::string& text,
                           const LabelStyle& style, const Place& place) {
    Node* node = AddPanel(parent, name, place);
    auto* label = node->AddComponent<Label>();
    label->text = text;
    // The style overwrites every look field it covers, so adjustments to a single label belong
    // after this call returns.
    style.ApplyTo(*label);
    return label;
}

Button* UiBuilder::AddButton(Node* parent, const std::string& name, const std::string& picture,
                             const Place& place) {
    Image* image = AddImage(parent, name, picture, place);
    auto* button = image->GetNode()->AddComponent<Button>();
    button->targetGraphic = image;
    return button;
}

Button* UiBuilder::AddButton(Node* parent, const ButtonDef& def) {
    Button* button = AddButton(parent, def.name, def.picture, def.place);
    // The icon is a child of the button, so iconPlace is measured in the button's rectangle; a
    // default Place centres a 100 by 100 icon on the face. With raycastTarget off, a tap on the
    // icon reaches the face beneath it.
    if (!def.icon.empty())
        AddImage(button->GetNode(), "Icon", def.icon, def.iconPlace)->raycastTarget = false;
    // An empty std::function throws when called, so a row without a handler registers no listener.
    if (def.onClick) button->AddListener(def.onClick);
    return button;
}

// Result i belongs to defs[i], so callers can look up a button by its row; an empty table gives an
// empty vector. Later rows are created after earlier ones, which makes the table's order the order
// of the new children's creation.
std::vector<Button*> UiBuilder::AddButtons(Node* parent, std::span<const ButtonDef> defs) {
    std::vector<Button*> buttons;
    buttons.reserve(defs.size());
    for (const ButtonDef& def : defs) buttons.push_back(AddButton(parent, def));
    return buttons;
}

}  // namespace engine
