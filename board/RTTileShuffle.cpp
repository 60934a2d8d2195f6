/*
 * Re-deals pictures by permuting the textureKey values among the board's tiles, one phase per call
 * of Step. Tiles first go back from a crowded tray one by one, then the Deal phase looks at the
 * tray: a pair or a single there steers one re-deal and ends the run. With neither, a plain
 * re-deal is tried, and if it shows no free three, a few tiles are picked into the tray to steer a
 * second deal and are then undone step by step. Redeal is where pictures are dealt, Settled wraps
 * the deals that may be drawn again, and moves_ collects picks and undos until TakeMoves empties
 * it.
 */
#include "board/RTTileShuffle.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

#include "board/BoardLog.h"
#include "board/RepeatTileComparer.h"
#include "core/Util.h"

namespace {
// A tray this full gives its newest tiles back before the re-deal, so the player has room.
constexpr size_t KEPT_IN_BAGGED = 4;

std::vector<int32_t> Positions(size_t n) {
    std::vector<int32_t> positions(n);
    std::iota(positions.begin(), positions.end(), 0);
    return positions;
}

int32_t Draw(size_t range) { return Util::Next(static_cast<int32_t>(range)); }
}  // namespace

RTTileShuffle::RTTileShuffle(RTBoardInPlay& play, bool fair) : play_(&play), fair_(fair) {}

bool RTTileShuffle::HasSomethingToShuffle(const RTTileMap& board) {
    return !board.FlatTileMap().empty() || board.baggedTiles.arrayTiles.size() > KEPT_IN_BAGGED;
}

// The exchange leaves moves_ empty, so a move is handed out once; moves of several steps pile up
// until this is called.
std::vector<RTTileMove> RTTileShuffle::TakeMoves() { return std::exchange(moves_, {}); }

void RTTileShuffle::Run() {
    while (Step()) {
    }
}

// A refused move converts to false and is not recorded, so the views get no move that changed
// nothing.
void RTTileShuffle::Pick(const RTTilePtr& tile) {
    RTTileMove move = play_->PickTile(tile);
    if (move) moves_.push_back(std::move(move));
}

// GroupByPicture leaves totalInBagged at 0, so groups of equal size are ordered by textureKey,
// which differs between groups.
std::vector<RepeatTile> RTTileShuffle::CollectRepeatUnlockTiles(const std::vector<RTTilePtr>& tiles) {
    std::vector<RepeatTile> groups = RepeatTile::GroupByPicture(tiles);
    std::stable_sort(groups.begin(), groups.end(), RepeatTileComparer());
    return groups;
}

std::vector<RepeatTile> RTTileShuffle::FilterDoubleRepeatTiles(const std::vector<RepeatTile>& groups) {
    std::vector<RepeatTile> doubles;
    std::copy_if(groups.begin(), groups.end(), std::back_inserter(doubles),
                 [](const RepeatTile& g) { return g.amount == 2; });
    return doubles;
}

// Works on indices, not pictures: keys holds the pictures in board order and positions[i] says
// which of them order[i] receives. As positions stays a permutation, every picture is kept as
// often as it was.
void RTTileShuffle::Redeal(int32_t key, int steered) {
    std::vector<RTTilePtr> flat = play_->Board().FlatTileMap();
    std::vector<int32_t> keys;
    keys.reserve(flat.size());
    for (const auto& tile : flat) keys.push_back(tile->textureKey);
    // A steered deal lists free tiles first, so that a place drawn below their count is a
    // free tile; a plain deal goes in board order.
    std::vector<RTTilePtr> order;
    size_t freeCount = 0;
    if (steered == 0) {
        order = flat;
    } else {
        order.reserve(flat.size());
        for (const auto& tile : flat) {
            if (!tile->locked) order.push_back(tile);
        }
        freeCount = order.size();
        for (const auto& tile : flat) {
            if (tile->locked) order.push_back(tile);
        }
    }

    std::vector<int32_t> positions = Positions(flat.size());
    std::vector<int32_t> ofKey;
    // Takes the first tiles in board order that show the key, at most as many as are steered; with
    // steered at 0 the key is not looked at.
    for (size_t i = 0; i < keys.size() && static_cast<int>(ofKey.size()) < steered; ++i) {
        if (keys[i] == key) ofKey.push_back(static_cast<int32_t>(i));
    }
    if (static_cast<int>(ofKey.size()) < steered) {
        BoardLog::Write("Oops... SHUFFLE - KEY " + std::to_string(key) + " HAS ONLY " +
                        std::to_string(ofKey.size()) + " TILES ON THE BOARD");
    }
    // Removing the later position first keeps the earlier one's index right.
    for (auto it = ofKey.rbegin(); it != ofKey.rend(); ++it) positions.erase(positions.begin() + *it);
    // The steered indices are out of the list while the rest is mixed, so the places drawn for
    // them below are final.
    Util::Shuffle(positions);
    if (ofKey.size() == 1) {
        positions.insert(positions.begin() + Draw(freeCount), ofKey[0]);
    } else if (ofKey.size() == 2) {
        int32_t p = Draw(freeCount);
        int32_t q = Draw(freeCount);
        // Two tiles cannot share a place, so equal draws are split: 3 and 3 become 3 and 2, 0 and
        // 0 become 0 and 1.
        if (p == q) {
            q = p > 0 ? p - 1 : 1;
        }
        int32_t lo = std::min(p, q);
        int32_t hi = std::max(p, q);
        // The lower place goes in first. With places 1 and 4, inserting at 4 first would let the
        // insert at 1 push that entry on to 5.
        positions.insert(positions.begin() + lo, ofKey[0]);
        positions.insert(positions.begin() + hi, ofKey[1]);
    }
    for (size_t i = 0; i < order.size(); ++i) order[i]->textureKey = keys[static_cast<size_t>(positions[i])];
}

std::function<void()> RTTileShuffle::Redrawer(std::function<void()> deal) const {
    std::vector<RTTilePtr> flat = play_->Board().FlatTileMap();
    std::vector<int32_t> before;
    before.reserve(flat.size());
    for (const auto& tile : flat) before.push_back(tile->textureKey);
    // Each draw starts again from the pictures as they were, so no draw builds on a lost one.
    return [flat = std::move(flat), before = std::move(before), deal = std::move(deal)] {
        for (size_t i = 0; i < flat.size(); ++i) flat[i]->textureKey = before[i];
        deal();
    };
}

void RTTileShuffle::Settled(const std::function<void()>& deal) {
    if (!fair_) {
        deal();
        return;
    }
    // Must be made before the first deal, because it records the pictures at the moment it is
    // created.
    const std::function<void()> redraw = Redrawer(deal);
    deal();
    FairDeal::Settle(play_->Board(), redraw, budget_, "FAIR SHUFFLE");
}

// Reads the pictures as they are now, so the answer can change with a re-deal although no lock
// does.
bool RTTileShuffle::FreeThree() const {
    std::vector<RTTilePtr> freeTiles;
    for (const auto& tile : play_->Board().FlatTileMap()) {
        if (!tile->locked) freeTiles.push_back(tile);
    }
    auto groups = CollectRepeatUnlockTiles(freeTiles);
    return std::any_of(groups.begin(), groups.end(), [](const RepeatTile& g) { return g.amount >= 3; });
}

// The tray already holds two of the key, so one more on a free tile completes the three. An empty
// list leaves the board as it is.
void RTTileShuffle::ShuffleMapOnDoubleCardInBagged(const std::vector<int32_t>& pairKeys) {
    if (pairKeys.empty()) return;
    Redeal(pairKeys[static_cast<size_t>(Draw(pairKeys.size()))], 1);
}

// With one of the key in the tray, two more are needed, hence two steered tiles.
void RTTileShuffle::ShuffleMapOnSingleCardInBagged(const std::vector<int32_t>& singleKeys) {
    if (singleKeys.empty()) return;
    Redeal(singleKeys[static_cast<size_t>(Draw(singleKeys.size()))], 2);
}

void RTTileShuffle::SmartPickOneTile() {
    const auto& free = play_->arrayUnlockedTiles;
    // Tray tiles are tried in arrayFILOTiles order, and the first one with a free match decides
    // the pick.
    for (const auto& inTray : play_->Board().baggedTiles.arrayFILOTiles) {
        auto match = std::find_if(free.begin(), free.end(),
                                  [&](const RTTilePtr& t) { return t->textureKey == inTray->textureKey; });
        if (match != free.end()) {
            Pick(*match);
            return;
        }
    }
    if (free.empty()) {
        BoardLog::Write("Oops... SMART PICK - NO FREE TILE");
        return;
    }
    Pick(free[static_cast<size_t>(Draw(free.size()))]);
}

// Undoes one tile per call. A refused undo ends the shuffle just as an empty tray does, so Run
// cannot loop on it.
bool RTTileShuffle::EmptyTrayStep() {
    if (!play_->Board().IsBaggedEmpty()) {
        RTTileMove move = play_->UndoOneTile();
        if (move) {
            moves_.push_back(std::move(move));
            return true;
        }
    }
    phase_ = Phase::Done;
    return false;
}

bool RTTileShuffle::Step() {
    RTTileMap& board = play_->Board();
    switch (phase_) {
        case Phase::Begin:
            phase_ = Phase::GiveBack;
            return true;
        case Phase::GiveBack:
            // With six tiles in the tray, two steps undo one tile each and a third, finding four,
            // goes on. A refused undo also goes on.
            if (board.baggedTiles.arrayTiles.size() > KEPT_IN_BAGGED) {
                RTTileMove move = play_->UndoOneTile();
                if (move) {
                    moves_.push_back(std::move(move));
                    return true;
                }
            }
            // Taken after the give-back, so returned tiles are included, and before any temporary
            // pick, so picked tiles stay in the list while they sit in the tray.
            refreshTiles_ = board.FlatTileMap();
            phase_ = Phase::Deal;
            return true;
        case Phase::Deal: {
            // A pair is tried before a single, since it needs just one steered tile.
            if (auto pairs = board.baggedTiles.GetArrayDoubleCard(); !pairs.empty()) {
                Settled([&] { ShuffleMapOnDoubleCardInBagged(pairs); });
                phase_ = Phase::Done;
                return false;
            }
            if (auto singles = board.baggedTiles.GetKeySingleCard(); !singles.empty()) {
                Settled([&] { ShuffleMapOnSingleCardInBagged(singles); });
                phase_ = Phase::Done;
                return false;
            }
            {
                // A plain re-deal ends the shuffle only when it shows a free three; otherwise
                // the steered re-deal below is the one that counts.
                const std::function<void()> plain = [this] { Redeal(-1, 0); };
                // Created before plain runs, for the same reason as in Settled.
                const std::function<void()> redraw = fair_ ? Redrawer(plain) : nullptr;
                plain();
                // A deal without a free three will be replaced, so no budget is spent on settling
                // it.
                if (redraw && FreeThree()) FairDeal::Settle(board, redraw, budget_, "FAIR SHUFFLE");
            }
            // Asked again because settling may have left a different deal from the one just
            // tested.
            if (FreeThree()) {
                phase_ = Phase::Done;
                return false;
            }
            std::vector<RTTilePtr> freeTiles;
            for (const auto& tile : refreshTiles_) {
                if (!tile->locked) freeTiles.push_back(tile);
            }
            auto groups = CollectRepeatUnlockTiles(freeTiles);
            auto doubles = FilterDoubleRepeatTiles(groups);
            // No two free tiles match, so the pair is built over two steps, starting with one tile
            // now.
            if (doubles.empty()) {
                SmartPickOneTile();
                phase_ = Phase::SecondPick;
                return true;
            }
            int32_t key = doubles[static_cast<size_t>(Draw(doubles.size()))].textureKey;
            // Both tiles are gathered before either is picked, since picks can change the list
            // being walked.
            std::vector<RTTilePtr> two;
            for (const auto& tile : play_->arrayUnlockedTiles) {
                if (tile->textureKey == key) two.push_back(tile);
                if (two.size() == 2) break;
            }
            for (const auto& tile : two) Pick(tile);
            Settled([&] { ShuffleMapOnDoubleCardInBagged(board.baggedTiles.GetArrayDoubleCard()); });
            phase_ = Phase::EmptyTray;
            return EmptyTrayStep();
        }
        case Phase::SecondPick:
            SmartPickOneTile();
            // If the second pick made no pair, a third is tried; failing that too, a single steers
            // the deal with two tiles.
            if (board.baggedTiles.GetArrayDoubleCard().empty()) SmartPickOneTile();
            if (auto pairs = board.baggedTiles.GetArrayDoubleCard(); !pairs.empty()) {
                Settled([&] { ShuffleMapOnDoubleCardInBagged(pairs); });
            } else {
                Settled([&] { ShuffleMapOnSingleCardInBagged(board.baggedTiles.GetKeySingleCard()); });
            }
            phase_ = Phase::EmptyTray;
            return EmptyTrayStep();
        case Phase::EmptyTray:
            return EmptyTrayStep();
        case Phase::Done:
            return false;
    }
    return false;
}
