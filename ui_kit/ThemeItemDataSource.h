#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

struct GameTheme;

// One card of the theme popup: the theme's thumbnail, its name, a lock over a locked theme
// and a highlighted background for the theme in use.
class ThemeItemDataSource : public engine::Component {
  public:
    std::string bgActive = "ui/card_active";
    std::string bgInactive = "ui/card_inactive";
    engine::Image* imgBackground = nullptr;
    engine::Image* imgThumb = nullptr;
    engine::Image* imgLockOverlay = nullptr;
    engine::Label* lbTitle = nullptr;
    engine::Button* button = nullptr;
    GameTheme* gameTheme = nullptr;

    void ApplyTheme(GameTheme* theme);
    void ActiveThemeItem();
    void DeactiveThemeItem();
};
