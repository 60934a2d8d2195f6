#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/GameTheme.h"
#include "engine/Component.h"

namespace engine {
class Texture;
}

class PlayerProgress;

// The pictures of the theme in use, kept for the whole run on the start-up scene's kept
// object. Scenes take themeBackground and arrayTiles afresh after every theme change.
// This class decides which pictures a theme needs; loading them is the graphic side's
// (pictureLoader, set where the manager is made), so content never links the renderer.
class ResourceManager : public engine::Component {
  public:
    using Picture = std::shared_ptr<engine::Texture>;
    // A picture by resource name, or null when no resource has that name.
    using PictureLoader = std::function<Picture(const std::string& name)>;

    static inline ResourceManager* instance = nullptr;

    // Set in the scene: shop thumbnails and sale badges, picked by index.
    std::vector<Picture> purchaseThumbs;
    std::vector<Picture> saleOffThumbs;

    Picture themeBackground;
    // In tile-set order: position == textureKey. A missing picture leaves its slot null.
    std::vector<Picture> arrayTiles;

    // The game sets engine::Texture::LoadIfPresent; tests a fake. Without one nothing loads.
    PictureLoader pictureLoader;

    void Awake() override;
    void OnDestroy() override;

    // Loads the active theme's background and tile pictures (the progress's catalogue).
    void LoadThemeResources(const PlayerProgress& playerProgress);
    // The same for a given theme; false, with one log line, when its tile set is missing
    // or broken (arrayTiles is then empty). A theme whose pictures are still on their way
    // (Arriving) keeps the pictures loaded before, and is loaded when they have all arrived.
    bool LoadThemeResources(const GameTheme& theme);

    // True while some of the theme's pictures come after the start and are not here yet
    // (engine::Resources::ExpectLater): a scene about to show it waits for them.
    static bool Arriving(const GameTheme& theme);
    static bool ActiveThemeArriving(const PlayerProgress& playerProgress);

  private:
    // The last theme asked for was still on its way: it is loaded once its pictures arrive.
    std::optional<GameTheme> waitingFor;
};
