/*
 * Fits a booster's count badge to its text, sizing the label first and then the rectangle behind
 * it.
 */
#include "board_view/BaggedButton.h"

#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
// Room around the text inside the badge, in canvas units.
constexpr float PADDING = 32;
}  // namespace

void BaggedButton::SetText(const std::string& title) {
    if (lbNumber == nullptr) return;
    const float needed = lbNumber->PreferredSize(title).x;
    // With minWidth 64, text 20 wide gives a label of 32 and a badge of 64; text 40 wide gives 40
    // and 72.
    const float width = needed + PADDING < static_cast<float>(minWidth) ? PADDING : needed;
    auto* labelRect = lbNumber->GetNode()->GetComponent<RectTransform>();
    float height = 0;
    if (labelRect != nullptr) {
        height = labelRect->Height();
        labelRect->SetSize({width, height});
    }
    lbNumber->text = title;
    if (baggedRect != nullptr) baggedRect->SetSize({width + PADDING, height});
}
