/*
 * Keeps one list of cameras for the whole program and converts between the pixels a camera draws
 * into and world units. Awake lists a camera, and OnDestroy and the destructor unlist it, so Main
 * and All do not meet a destroyed one. The conversions start from PixelSize, which follows the
 * target texture when there is one and the screen otherwise.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Unregister(Camera* camera) {
    auto& cams = Registry();
    cams.erase(std::remove(cams.begin(), cams.end(), camera), cams.end());
}
}  // namespace

void Camera::Awake() {
    // Removed first, so a second Awake moves the camera to the end instead of listing it twice.
    Unregister(this);
    Registry().push_back(this);
}

void Camera::OnDestroy() { Unregister(this); }

Camera::~Camera() { Unregister(this); }

const std::vector<Camera*>& Camera::All() { return Registry(); }

Camera* Camera::Main() {
    Camera* fallback = nullptr;
    for (Camera* cam : Registry()) {
        Node* node = cam->GetNode();
        if (!cam->enabled || !node || !node->ActiveInHierarchy()) continue;
        if (cam->isMain) return cam;
        // The search goes on after a fallback is found, since a later camera may be marked isMain.
        if (!fallback && !cam->targetTexture) fallback = cam;
    }
    return fallback;
}

std::shared_ptr<Texture> Camera::CreateTarget(int width, int height) {
    if (Graphics* g = Graphics::Current())
        targetTexture = g->Textures().CreateTarget(width, height, "camera");
    return targetTexture;
}

Vector2 Camera::PixelSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->Width()), static_cast<float>(targetTexture->Height())};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Camera::Aspect() const {
    const Vector2 px = PixelSize();
    return px.y > 0 ? px.x / px.y : 1;
}

float Camera::UnitsPerPixel() const {
    const Vector2 px = PixelSize();
    // A half height of 5 over 1000 pixels gives 10 / 1000 = 0.01. The 0 for an empty target is
    // what WorldToScreen tests before dividing.
    return px.y > 0 ? 2 * orthographicSize / px.y : 0;
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const {
    const Vector2 px = PixelSize();
    const float upp = UnitsPerPixel();
    const Vector2 eye = GetNode() ? GetNode()->WorldPosition() : Vector2{};
    // Screen y grows downwards and world y upwards, hence the minus.
    return {eye.x + (screen.x - px.x / 2) * upp, eye.y - (screen.y - px.y / 2) * upp};
}

Vector2 Camera::WorldToScreen(Vector2 world) const {
    const Vector2 px = PixelSize();
    const float upp = UnitsPerPixel();
    if (upp <= 0) return {0, 0};
    const Vector2 eye = GetNode() ? GetNode()->WorldPosition() : Vector2{};
    return {px.x / 2 + (world.x - eye.x) / upp, px.y / 2 - (world.y - eye.y) / upp};
}

Rect Camera::ViewRect() const {
    const Vector2 eye = GetNode() ? GetNode()->WorldPosition() : Vector2{};
    const float h = 2 * orthographicSize, w = h * Aspect();
    return {eye.x - w / 2, eye.y - h / 2, w, h};
}

}  // namespace engine
