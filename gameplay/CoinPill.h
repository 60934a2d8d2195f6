#pragma once

#include <string>

#include "engine/Math.h"
#include "ui_kit/CoinCounter.h"

class PlayerProgress;

namespace engine {
class Label;
class Node;
}  // namespace engine

// The player's coins on a blue pill with a coin on its left end: the top bar's, and the copies the
// dialogs that deal in coins hold above their backdrop at the same spot. The count is a
// CoinCounter on the player's record, so every pill shows the same number. Returns its label.
engine::Label* CoinPill(engine::Node* parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 pos, CoinCounter::Source coins);
// The player's coins as the record has them: what every coin counter of the game scene shows.
CoinCounter::Source PlayerCoins(const PlayerProgress& progress);
// Keeps a dialog's copy of the pill (its panel, holding the pill) on the top bar's pill, at its
// place and size on screen, whatever the window's layout made of the top bar: the copy then
// reads as the top bar's own coins lifted above the backdrop, and a prize's coins fly there.
void FollowCoinPill(engine::Node* copy, engine::Node* original);
