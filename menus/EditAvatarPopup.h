#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui_kit/Popup.h"

namespace engine {
class Node;
class Texture;
}  // namespace engine

class AvatarDataSource;

// The avatar choice: a grid of every avatar with the chosen one framed. A choice is stored at
// once and the card closes.
class EditAvatarPopup : public Popup {
  public:
    using Picture = std::shared_ptr<engine::Texture>;

    static EditAvatarPopup* Build(engine::Node* layer, const std::vector<Picture>& avatars);

    // Runs as soon as a choice is stored, while the card closes.
    std::function<void()> onAvatarChanged;

    // Frames the stored choice and opens.
    void OpenEditAvatar();
    // The index whose frame shows, or -1.
    int32_t MarkedAvatar() const;

    void OnAvatarSelected(int32_t avatarIndex);
    void OnButtonEditAvatarCloseClicked();

  private:
    void MarkCurrentAvatar();

    std::vector<AvatarDataSource*> avatarDataSources_;
};
