/*
 * Updates a layer button's focus frame and tile count, with a dash standing for zero.
 */
#include "tools/designer/UIBottomLayer.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void UIBottomLayer::SetFocus(bool focus) {
    if (bgRect) bgRect->GetNode()->SetActive(focus);
}

void UIBottomLayer::SetCount(int tiles) {
    if (lbCount) lbCount->text = tiles == 0 ? "-" : std::to_string(tiles);
}
