/*
 * Measures a text by asking the label for its preferred size.
 */
#include "menus/CanvasUtil.h"

#include "engine/ui/Label.h"

float CanvasUtil::MeasureTextWidth(const engine::Label* text, const std::string& content) {
    return text ? text->PreferredSize(content).x : 0;
}
