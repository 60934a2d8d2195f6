#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/NodeRef.h"

namespace engine {

class Texture;

// An orthographic camera looking down on the world from its node's position.
// Screen points are pixels from the top-left corner of what the camera draws into:
// the screen, or its target texture.
class Camera : public Component {
  public:
    // Half the visible height, in world units.
    float orthographicSize = 5;
    // The camera the game's taps and views go through.
    bool isMain = false;
    // Filled before drawing when its alpha is above 0; a target camera always clears.
    Color backgroundColor{0, 0, 0, 0};
    // When set, the camera draws into this texture (Texture created by CreateTarget).
    std::shared_ptr<Texture> targetTexture;
    // When set, the camera draws only the sprites under this node, and other cameras
    // leave them out: a second board can sit anywhere without showing twice.
    NodeRef cullingRoot;

    // Makes a target texture of the given pixel size and draws into it from now on.
    std::shared_ptr<Texture> CreateTarget(int width, int height);

    // The main camera: the first active one marked isMain, else the first active
    // camera without a target; nullptr when there is none.
    static Camera* Main();
    // Every camera of a live node, in creation order.
    static const std::vector<Camera*>& All();

    // Pixel size of what the camera draws into.
    Vector2 PixelSize() const;
    float Aspect() const;
    float UnitsPerPixel() const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector2 world) const;
    // The visible world rectangle.
    Rect ViewRect() const;

    void Awake() override;
    void OnDestroy() override;
    ~Camera() override;
};

}  // namespace engine
