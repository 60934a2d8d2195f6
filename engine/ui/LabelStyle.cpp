/*
 * Builds ready-made text styles whose outline width follows the font size, then writes a finished
 * style onto a label field by field.
 */
#include "engine/ui/LabelStyle.h"

#include "engine/ui/Label.h"

namespace engine {

LabelStyle LabelStyle::Title(float size, Color edge) {
    LabelStyle style;
    style.font = DISPLAY_FONT;
    style.size = size;
    style.outlineColor = edge;
    // Size 72 gives an outline of 6.48 canvas units; changing style.size afterwards does not
    // rescale it.
    style.outlineWidth = size * 0.09f;
    style.shrinkToFit = true;
    return style;
}

LabelStyle LabelStyle::Body(float size, Color edge) {
    LabelStyle style;
    style.size = size;
    style.outlineColor = edge;
    style.outlineWidth = size * 0.065f;
    return style;
}

LabelStyle LabelStyle::Button(float size, Color edge) {
    LabelStyle style = Title(size, edge);
    return style;
}

LabelStyle LabelStyle::Number(float size, Color edge) {
    LabelStyle style;
    style.size = size;
    style.outlineColor = edge;
    style.outlineWidth = size * 0.08f;
    return style;
}

// A field added to LabelStyle needs its own line here to reach labels.
void LabelStyle::ApplyTo(Label& label) const {
    label.font = font;
    label.fontSize = size;
    label.color = color;
    label.outlineColor = outlineColor;
    label.outlineWidth = outlineWidth;
    label.alignment = alignment;
    label.shrinkToFit = shrinkToFit;
    label.wrap = wrap;
}

}  // namespace engine
