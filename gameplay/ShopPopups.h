#pragma once

namespace engine {
class Node;
}

class PanelGiftChestController;
class PlayerProgress;
class PlayerProgress;
class ShopMiniController;

// The game scene's coin shop ("PanelShopMini") and gift chest ("PanelGiftBox") popups, built
// hidden under the scene's popup layer; their close buttons ("ButtonShopMiniClose",
// "ButtonGiftBoxClose") close them.
namespace ShopPopups {

ShopMiniController* BuildShopMini(engine::Node* layer, PlayerProgress& playerProgress);
PanelGiftChestController* BuildGiftChest(engine::Node* layer, PlayerProgress& playerProgress);
// The shop's thumbnails and sale badges on the run's ResourceManager, in the catalogue's
// index order, when they are not there yet.
void EnsureShopPictures();

}  // namespace ShopPopups
