/*
 * Draws sprites and particles by flattening the node trees into one sorted list of items and
 * walking that list for a camera. CollectAll gathers and sorts; Draw maps each item through the
 * camera's view and skips those under a different culling root. Cameras with a target texture
 * share one list, while DrawMain and DrawCamera each collect anew. DrawCameraTargets also resets
 * the shared draw count, so it has to run first in a frame for LastDrawCount to cover that frame
 * alone.
 */
#include "engine/render/WorldRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ScreenSpace.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

struct Item {
    int layer = 0;
    int order = 0;
    int sequence = 0;
    const Sprite* sprite = nullptr;
    const ParticleEmitter* emitter = nullptr;
    Affine world;
    const Node* cullRoot = nullptr;
};

int lastDrawCount = 0;

// Walks depth first, a node before its children, so items are pushed in hierarchy order. An
// inactive or destroyed node, or a screen-space root, cuts off its whole subtree. cullRoot is the
// nearest node, this one or an ancestor, that is listed in roots, so with nested roots the inner
// one takes its items away from the outer one.
void Collect(Node* node, const Affine& parent, const Node* cullRoot, const std::vector<const Node*>& roots,
             std::vector<Item>& items) {
    if (!node->ActiveSelf() || node->IsDestroyed()) return;
    if (node->GetComponent<ScreenSpaceRoot>()) return;
    if (std::find(roots.begin(), roots.end(), node) != roots.end()) cullRoot = node;
    const Affine world = parent * Affine::TRS(node->localPosition, node->localRotation, node->localScale);
    for (const auto& c : node->Components()) {
        if (!c->enabled) continue;
        if (auto* sprite = dynamic_cast<const Sprite*>(c.get())) {
            if (sprite->texture) {
                items.push_back(Item{sprite->SortingLayerID(), sprite->orderInLayer,
                                     static_cast<int>(items.size()), sprite, nullptr, world, cullRoot});
            }
        } else if (auto* emitter = dynamic_cast<const ParticleEmitter*>(c.get())) {
            if (!emitter->Particles().empty()) {
                items.push_back(Item{emitter->sortingLayer, emitter->orderInLayer,
                                     static_cast<int>(items.size()), nullptr, emitter, world, cullRoot});
            }
        }
    }
    for (size_t i = 0; i < node->ChildCount(); ++i) Collect(node->Child(i), world, cullRoot, roots, items);
}

std::vector<Item> CollectAll() {
    std::vector<const Node*> roots;
    // A camera claims its subtree here without being tested by Usable, so even one that draws
    // nothing keeps these items away from cameras with another root.
    for (Camera* cam : Camera::All()) {
        if (Node* r = cam->cullingRoot.Get()) roots.push_back(r);
    }
    std::vector<Item> items;
    Collect(Scenes::CurrentRoot(), Affine{}, nullptr, roots, items);
    Collect(Scenes::KeptRoot(), Affine{}, nullptr, roots, items);
    // The sort has to be stable: items with equal layer and order compare as equal, and their push
    // order alone then decides which lies on top.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.order < b.order;
    });
    return items;
}

bool Usable(const Camera* cam) {
    const Node* node = cam->GetNode();
    return cam->enabled && node && node->ActiveInHierarchy();
}

void Draw(SDL_Renderer* renderer, const Camera& camera, const std::vector<Item>& items) {
    const Vector2 px = camera.PixelSize();
    const float upp = camera.UnitsPerPixel();
    if (upp <= 0) return;
    const Vector2 eye = camera.GetNode()->WorldPosition();
    // World units to pixels: divide by units per pixel, flip y because pixel rows run downwards,
    // and put the eye at the centre. With 0.01 units per pixel, a 1080 × 1920 view and the eye at
    // (2, 1), the point (3, 1) lands at (540 + 100, 960).
    const Affine view{1 / upp, 0, 0, -1 / upp, px.x / 2 - eye.x / upp, px.y / 2 + eye.y / upp};
    const Node* wanted = camera.cullingRoot.Get();
    for (const Item& item : items) {
        // A camera without a culling root matches null, so it draws just the items that lie under
        // no camera's root.
        if (item.cullRoot != wanted) continue;
        const Affine m = view * item.world;
        if (item.sprite) {
            const Sprite& s = *item.sprite;
            const Vector2 size = s.DrawSize();
            const Rect local(-s.pivot.x * size.x, -s.pivot.y * size.y, size.x, size.y);
            // Leave out what lies wholly off screen; the rotation can only grow the reach to the diagonal.
            const Vector2 centre = m.Apply(local.Center());
            // Half a diagonal is at most half of width plus height, so the factor 0.75 leaves a
            // margin: a 100 × 100 pixel sprite has a half diagonal of about 71 and a reach of 150.
            const float reach = (std::fabs(size.x) * m.ScaleX() + std::fabs(size.y) * m.ScaleY()) * 0.75f;
            if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > px.x ||
                centre.y - reach > px.y) {
                continue;
            }
            if (s.border[0] > 0 || s.border[1] > 0 || s.border[2] > 0 || s.border[3] > 0) {
                Painter::DrawSliced(renderer, *s.texture, s.border, 1 / s.pixelsPerUnit, local, m, s.color);
            } else {
                Painter::DrawQuad(renderer, *s.texture, {}, local, m, s.color, s.flipX, s.flipY);
            }
        } else {
            ParticleRenderer::Draw(renderer, *item.emitter, m, 1);
        }
        // Items skipped above are not counted, and emitters get no screen test here. The count
        // adds up over cameras, so a sprite drawn by two of them counts twice.
        ++lastDrawCount;
    }
}

}  // namespace

int WorldRenderer::LastDrawCount() { return lastDrawCount; }

void WorldRenderer::DrawCameraTargets(SDL_Renderer* renderer) {
    lastDrawCount = 0;
    std::vector<Item> items;
    bool collected = false;
    for (Camera* cam : Camera::All()) {
        if (!Usable(cam) || !cam->targetTexture || !cam->targetTexture->Native()) continue;
        // Collected at the first camera that needs it; without such a camera the trees are not
        // walked at all.
        if (!collected) items = CollectAll(), collected = true;
        SDL_SetRenderTarget(renderer, cam->targetTexture->Native());
        Painter::Clear(renderer, cam->backgroundColor);
        Draw(renderer, *cam, items);
        cam->targetTexture->Touch();
        SDL_SetRenderTarget(renderer, nullptr);
    }
}

void WorldRenderer::DrawMain(SDL_Renderer* renderer) {
    Camera* main = Camera::Main();
    // A main camera with a target texture belongs to DrawCameraTargets and puts nothing on the
    // screen here.
    if (!main || main->targetTexture) return;
    if (main->backgroundColor.a > 0) Painter::Clear(renderer, main->backgroundColor);
    Draw(renderer, *main, CollectAll());
}

// Neither sets a render target nor clears: the camera's items go over whatever the current target
// holds.
void WorldRenderer::DrawCamera(SDL_Renderer* renderer, const Camera& camera) {
    if (!camera.GetNode()) return;
    Draw(renderer, camera, CollectAll());
}

}  // namespace engine
