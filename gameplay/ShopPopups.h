#pragma once

#include <functional>

namespace engine {
class Node;
}

class PanelGiftChestController;
class PlayerProgress;
class ShopMiniController;

// The game scene's coin shop ("PanelShopMini") and gift chest ("PanelGiftBox") popups, built
// hidden under the scene's popup layer. Their close buttons ("ButtonShopMiniClose",
// "ButtonGiftBoxClose") run the given actions; the scene closes the popup there.
namespace ShopPopups {

ShopMiniController* BuildShopMini(engine::Node* layer, std::function<void()> onClose,
                                  PlayerProgress& playerProgress);
PanelGiftChestController* BuildGiftChest(engine::Node* layer, std::function<void()> onClose,
                                         PlayerProgress& playerProgress);
// The shop's thumbnails and sale badges on the run's ResourceManager, in the catalogue's
// index order, when they are not there yet.
void EnsureShopPictures();

}  // namespace ShopPopups
