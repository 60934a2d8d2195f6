#include "gameplay/CoinPill.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/GameLayout.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

Label* CoinPill(Node* parent, const std::string& name, Vector2 anchor, Vector2 pos) {
    Image* pill = Pill(parent, name, "ui/btn_blue", anchor, pos, GameLayout::COIN_PILL);
    pill->raycastTarget = false;
    UiBuilder::AddImage(pill->GetNode(), "Coin", "ui/coin", {0, 0.5f}, {0, 0}, {112, 112})->raycastTarget =
        false;
    Label* label = Text(pill->GetNode(), "Coin Count", "0", 50, WHITE, {0.5f, 0.5f}, {28, 2}, {190, 84});
    label->outlineColor = BLUE_EDGE;
    label->outlineWidth = 4;
    return label;
}
