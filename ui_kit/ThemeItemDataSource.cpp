/*
 * Shows a theme on an item and keeps the item's background in step with the theme's active flag;
 * unset images or labels are skipped.
 */
#include "ui_kit/ThemeItemDataSource.h"

#include "content/GameTheme.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void ThemeItemDataSource::ApplyTheme(GameTheme* theme) {
    gameTheme = theme;
    // A null theme is stored too, but the item keeps its last look.
    if (!theme) return;
    if (imgLockOverlay) imgLockOverlay->GetNode()->SetActive(theme->isLocked);
    if (lbTitle) lbTitle->SetText(theme->title);
    if (imgBackground) imgBackground->SetPicture(theme->active ? bgActive : bgInactive);
    if (imgThumb) imgThumb->SetPicture(theme->thumb);
}

void ThemeItemDataSource::ActiveThemeItem() {
    if (gameTheme) gameTheme->active = true;
    if (imgBackground) imgBackground->SetPicture(bgActive);
}

void ThemeItemDataSource::DeactiveThemeItem() {
    if (gameTheme) gameTheme->active = false;
    if (imgBackground) imgBackground->SetPicture(bgInactive);
}
