#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

// The view of a native-advertisement panel. The network fills the elements its
// advertisement has; the others stay hidden.
class NativeAdDataSource : public engine::Component {
  public:
    engine::Image* imgAdIcon = nullptr;
    engine::Image* imgAdChoice = nullptr;
    engine::Label* lbHeadline = nullptr;
    engine::Label* lbBody = nullptr;
    engine::Label* lbAdvertiser = nullptr;
    engine::Label* lbCallToAction = nullptr;
    engine::Button* btnCallToAction = nullptr;

    // Hides every element until a network fills it.
    void Clear();
    // True once a network filled it.
    bool Filled() const;
    // The card itself shows only once something fills it: never an empty box while the
    // advertisement loads, nor when none comes.
    void Update() override;

    // The game's native panel: a card with the icon on the left, headline, body and advertiser
    // beside it and a green call-to-action button, at the given place of parent.
    static NativeAdDataSource* Build(engine::Node* parent, engine::Vector2 anchor, engine::Vector2 position,
                                     engine::Vector2 size);
};
