#pragma once

#include <string>
#include <vector>

#include "content/RewardBonus.h"

namespace engine {
class Node;
}

// The moment a reward lands, the same on every screen that pays one (the star chest, the bonus
// chests, the coin shop, the more-boosters offer, the daily chest): each prize rises from where it
// was won as a caption with its picture ("+3 undos", "+50 coins"), and coins fly from there to a
// coin counter, which counts them in as they land (CoinCounter holds them back until then). The
// record already holds the prizes: the moment only shows them. About a second; taps go through it.
// Under reduced motion the captions appear and fade where they are, and no coin flies.
namespace RewardMoment {

// Plays it on top of layer (once no rewarded video covers the screen) (the scene's popup layer, so it draws
// over the cards), from the middle of the node `from`; coins fly to the middle of `coinTarget` (none: they
// only count in at once). Returns the node that holds the moment, which goes once it is over.
engine::Node* Play(engine::Node* layer, engine::Node* from, const std::vector<RewardBonus>& rewards,
                   engine::Node* coinTarget);

// A rewarded video is on screen: its reward is told before the player closes it.
bool VideoOnScreen();

// "+3 undos", "+1 hint", "+50 coins": a prize as its caption says it.
std::string Caption(const RewardBonus& reward);
// The picture that goes with a prize's caption ("ui/coin", "ui/ic_undo", ...); empty for a kind
// the game does not know.
std::string Picture(int32_t bonusKind);

// Seconds from the start until the last caption has faded: what a screen waits before it moves
// on (the star chest shows the next chest after it).
inline constexpr float SECONDS = 1.2f;

}  // namespace RewardMoment
