/*
 * Holds a picture's SDL texture, which may be read late and at fewer pixels than the picture has.
 * Native and PrepareFor run the preparer on first use, ToHeld converts picture rectangles to the
 * pixels held, and ReplaceHeld swaps in another version. EndFrameScale tells how long the drawn
 * scale has been steady.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
uint64_t nextTextureId = 1;
}

Texture::Texture(SDL_Texture* native, int width, int height, std::string name, std::weak_ptr<void> renderer,
                 bool placeholder, bool target)
    : native_(native),
      width_(width),
      height_(height),
      name_(std::move(name)),
      renderer_(std::move(renderer)),
      placeholder_(placeholder),
      target_(target),
      id_(nextTextureId++) {}

SDL_Texture* Texture::Native() const {
    PrepareFor(0);
    return native_;
}

void Texture::PrepareFor(float scale) const {
    if (!native_ && preparer_) {
        // Taken out before it runs, so a call to Native from inside it does not start it again. It
        // gets one try: if it fails, the texture stays null.
        const Preparer prepare = std::move(preparer_);
        preparer_ = nullptr;
        float heldX = 1, heldY = 1;
        if (SDL_Texture* native = prepare(scale, &heldX, &heldY)) {
            native_ = native;
            heldX_ = heldX;
            heldY_ = heldY;
        }
    }
}

SDL_Rect Texture::ToHeld(const SDL_Rect& picture) const {
    if (heldX_ == 1 && heldY_ == 1) return picture;
    // Edges, not sizes, are mapped, so slices that share an edge in the picture share it here.
    const int x0 = static_cast<int>(std::lround(static_cast<float>(picture.x) * heldX_));
    const int y0 = static_cast<int>(std::lround(static_cast<float>(picture.y) * heldY_));
    const int x1 = static_cast<int>(std::lround(static_cast<float>(picture.x + picture.w) * heldX_));
    const int y1 = static_cast<int>(std::lround(static_cast<float>(picture.y + picture.h) * heldY_));
    // At scale 0.5, slices 3 to 6 and 6 to 9 become 2 to 3 and 3 to 5, still touching. The minimum
    // of 1 keeps a thin slice from vanishing.
    return SDL_Rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// Takes ownership of native; a null one leaves the old pixels in place. A waiting preparer is
// dropped, and Touch tells those who compare frames that the pixels changed.
void Texture::ReplaceHeld(SDL_Texture* native, float heldX, float heldY) {
    if (!native) return;
    preparer_ = nullptr;
    if (native_ && !renderer_.expired()) SDL_DestroyTexture(native_);
    native_ = native;
    heldX_ = heldX;
    heldY_ = heldY;
    drawnScale_ = 0;
    framesLarger_ = 0;
    Touch();
}

// Call once per frame, as it clears the drawn scale. Frames at 0.5, 0.5, 0.6 and then not drawn
// answer 1, 2, 1, 0.
int Texture::EndFrameScale() const {
    // A thousandth apart is the same scale: a draw at rest repeats its sums exactly, while an
    // ease moves by far more between two frames.
    const bool same = drawnScale_ > 0 && std::abs(drawnScale_ - lastDrawnScale_) <= drawnScale_ * 1e-3f;
    steadyFrames_ = same ? steadyFrames_ + 1 : (drawnScale_ > 0 ? 1 : 0);
    lastDrawnScale_ = drawnScale_;
    drawnScale_ = 0;
    return steadyFrames_;
}

Texture::~Texture() {
    // Destroying an SDL renderer frees its textures as well, so once it is gone the pointer must
    // not be freed again.
    if (native_ && !renderer_.expired()) SDL_DestroyTexture(native_);
}

std::shared_ptr<Texture> Texture::Load(const std::string& name) {
    if (Graphics* g = Graphics::Current()) return g->Textures().Load(name);
    return std::make_shared<Texture>(nullptr, 0, 0, name, std::weak_ptr<void>(), true);
}

std::shared_ptr<Texture> Texture::LoadIfPresent(const std::string& name) {
    // Checked before Load, which would answer a placeholder instead of nullptr.
    if (!Resources::Exists(name, {".png", ".jpg"})) {
        Log::Write("Oops... picture not found: " + name);
        return nullptr;
    }
    return Load(name);
}

}  // namespace engine
