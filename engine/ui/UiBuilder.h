#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/LabelStyle.h"
#include "engine/ui/Place.h"

namespace engine {

class Button;
class Image;
class Label;
class Node;

// One button of a table, so a row of buttons reads as a list of what each one does.
// Name it after its handler without "On" and "Clicked" (OnButtonUndoClicked -> "ButtonUndo"):
// scripts press buttons by these names.
struct ButtonDef {
    std::string name;
    // The button's face.
    std::string picture;
    // Drawn on the face (it takes no taps of its own); empty for none.
    std::string icon;
    Place place;
    Place iconPlace;
    std::function<void()> onClick;
};

// Shorthands for building UI trees in code. Anchors and pivots are fractions of
// the parent's and the node's own rectangle; positions and sizes canvas units.
class UiBuilder {
  public:
    // A canvas node (with its RectTransform) under parent.
    static Node* AddCanvas(Node* parent, const std::string& name = "Canvas");
    // A node with a RectTransform of fixed size at anchor, pivot at its centre unless given.
    static Node* AddPanel(Node* parent, const std::string& name, Vector2 anchor, Vector2 position,
                          Vector2 size, Vector2 pivot = {0.5f, 0.5f});
    // A node that fills its parent, inset by margin on every side.
    static Node* AddStretched(Node* parent, const std::string& name, float margin = 0);
    // An image on a new panel; an empty picture name gives a flat colour.
    static Image* AddImage(Node* parent, const std::string& name, const std::string& picture, Vector2 anchor,
                           Vector2 position, Vector2 size, Color color = {1, 1, 1, 1});
    static Label* AddLabel(Node* parent, const std::string& name, const std::string& text,
                           const std::string& font, float fontSize, Color color, Vector2 anchor,
                           Vector2 position, Vector2 size);
    // A button whose image is its target graphic.
    static Button* AddButton(Node* parent, const std::string& name, const std::string& picture,
                             Vector2 anchor, Vector2 position, Vector2 size);

    static Node* AddPanel(Node* parent, const std::string& name, const Place& place);
    static Node* AddStretched(Node* parent, const std::string& name, const Fill& fill);
    static Image* AddImage(Node* parent, const std::string& name, const std::string& picture,
                           const Place& place, Color color = {1, 1, 1, 1});
    static Label* AddLabel(Node* parent, const std::string& name, const std::string& text,
                           const LabelStyle& style, const Place& place);
    static Button* AddButton(Node* parent, const std::string& name, const std::string& picture,
                             const Place& place);
    // A button with its icon and its click handler.
    static Button* AddButton(Node* parent, const ButtonDef& def);
    // One button per row of the table, in its order.
    static std::vector<Button*> AddButtons(Node* parent, std::span<const ButtonDef> defs);
};

}  // namespace engine
