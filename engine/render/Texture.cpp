#include "engine/render/Texture.h"

#include <SDL.h>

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

Texture::~Texture() {
    if (native_ && !renderer_.expired()) SDL_DestroyTexture(native_);
}

std::shared_ptr<Texture> Texture::Load(const std::string& name) {
    if (Graphics* g = Graphics::Current()) return g->Textures().Load(name);
    return std::make_shared<Texture>(nullptr, 0, 0, name, std::weak_ptr<void>(), true);
}

std::shared_ptr<Texture> Texture::LoadIfPresent(const std::string& name) {
    if (!Resources::Exists(name, {".png", ".jpg"})) {
        Log::Write("Oops... picture not found: " + name);
        return nullptr;
    }
    return Load(name);
}

}  // namespace engine
