/*
 * Keeps a sprite centred on the camera's view and large enough to fill it, recomputed on every
 * update.
 */
#include "app/CoverBackground.h"

#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

void CoverBackground::Update() {
    auto* sprite = GetNode()->GetComponent<engine::Sprite>();
    if (!camera || !sprite || !sprite->texture || sprite->texture->Width() <= 0) return;
    const engine::Rect view = camera->ViewRect();
    const float q =
        static_cast<float>(sprite->texture->Height()) / static_cast<float>(sprite->texture->Width());
    // The larger width wins: a square picture on a 10 by 18 view becomes 18 by 18.
    const float width = view.height / q < view.width ? view.width : view.height / q;
    sprite->size = {width, width * q};
    GetNode()->SetWorldPosition(view.Center());
}
