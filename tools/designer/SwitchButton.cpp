/*
 * Shows a switch's state through its image colour and caption; an empty activeText leaves the
 * caption alone.
 */
#include "tools/designer/SwitchButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void SwitchButton::SetActive(bool active) {
    actived = active;
    if (imgSwitch) imgSwitch->color = active ? activeColor : inactiveColor;
    if (caption && !activeText.empty()) caption->text = active ? activeText : inactiveText;
}
