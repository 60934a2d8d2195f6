/*
 * Searches depth first for an order of picks that empties both board and tray. Search first copies
 * the board into flat arrays, with tiles and pictures numbered from 0, and then changes only those
 * arrays. At each new position Dfs asks Candidates for the picks worth trying, best first, applies
 * one with Pick, recurses, and takes it back with Unpick if it led nowhere. PositionSet cuts off
 * positions reached before, and the position and work limits end the search undecided.
 */
#include "board/BoardSolver.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// One board tile as the search sees it. Its position in tiles_ is its number everywhere else, and
// key is the picture's dense number, not its textureKey.
struct SolverTile {
    int32_t layerIndex = 0;
    int32_t cellIndex = 0;
    int32_t key = 0;
    std::array<int32_t, 4> cells{};
    // Tiles of the layer directly below that this one overlaps.
    std::vector<int32_t> covers;
};

bool Overlap(const std::array<int32_t, 4>& a, const std::array<int32_t, 4>& b) {
    for (int32_t x : a) {
        if (std::find(b.begin(), b.end(), x) != b.end()) return true;
    }
    return false;
}

// Positions already searched, stored as the set of tiles taken from the board. The tray is a
// function of that set (per picture, the picks not yet cleared in threes), so two ways to the
// same set lead to the same future and the second need not be searched again.
class PositionSet {
  public:
    // The slot count starts at 1024 and only doubles, so it stays a power of two and size - 1
    // works as a mask. Each slot holds an entry number, and entry s occupies words_ words of
    // arena_ from s * words_ on.
    explicit PositionSet(size_t words) : words_(words), slots_(1 << 10, EMPTY) {}

    // False when the position was already there.
    bool Insert(const std::vector<uint64_t>& bits) {
        // The table is kept at most half full, so the probe below always meets an empty slot and
        // ends. With 1024 slots the 513th insert grows it first.
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        uint64_t h = Hash(bits.data());
        size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            uint32_t s = slots_[i];
            if (s == EMPTY) {
                slots_[i] = static_cast<uint32_t>(count_);
                arena_.insert(arena_.end(), bits.begin(), bits.end());
                ++count_;
                return true;
            }
            if (std::equal(bits.begin(), bits.end(), arena_.begin() + static_cast<ptrdiff_t>(s * words_)))
                return false;
        }
    }

    uint64_t Size() const { return count_; }

  private:
    static constexpr uint32_t EMPTY = 0xffffffffu;

    uint64_t Hash(const uint64_t* bits) const {
        uint64_t h = 0x9e3779b97f4a7c15ull;
        for (size_t w = 0; w < words_; ++w) {
            h ^= bits[w] + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            h *= 0xff51afd7ed558ccdull;
        }
        // Callers keep only the low bits through the mask, so the high bits are folded into them.
        return h ^ (h >> 33);
    }

    void Grow() {
        std::vector<uint32_t> bigger(slots_.size() * 2, EMPTY);
        size_t mask = bigger.size() - 1;
        for (uint32_t s : slots_) {
            if (s == EMPTY) continue;
            // Entries are known to be distinct, so they are placed without comparing. The arena
            // stays put; only the slots move.
            size_t i = Hash(arena_.data() + s * words_) & mask;
            while (bigger[i] != EMPTY) i = (i + 1) & mask;
            bigger[i] = s;
        }
        slots_.swap(bigger);
    }

    size_t words_;
    std::vector<uint32_t> slots_;
    std::vector<uint64_t> arena_;
    uint64_t count_ = 0;
};

class Search {
  public:
    Search(const RTTileMap& board, uint64_t limit, uint64_t workLimit)
        : limit_(limit), workLimit_(workLimit), positions_(1) {
        // Ordered by layer index, so tile numbers rise from the lowest layer to the highest.
        std::map<int32_t, const RTLayer*> byIndex;
        for (const auto& layer : board.arrayLayers) byIndex[layer.layerIndex] = &layer;
        std::map<int32_t, int32_t> keys;
        // emplace leaves an existing entry alone, so a picture keeps its first number: textures 7,
        // 3, 7 become 0, 1, 0.
        auto denseKey = [&](int32_t textureKey) {
            return keys.emplace(textureKey, static_cast<int32_t>(keys.size())).first->second;
        };
        std::map<const RTTileData*, int32_t> ids;
        for (const auto& [index, layer] : byIndex) {
            for (const auto& tile : layer->arrayTiles) {
                ids[tile.get()] = static_cast<int32_t>(tiles_.size());
                tiles_.push_back(
                    {index, tile->cellIndex, denseKey(tile->textureKey), tile->GetCellIndex(), {}});
            }
        }
        blockers_.assign(tiles_.size(), 0);
        for (size_t t = 0; t < tiles_.size(); ++t) {
            // Only the layer with the next lower index can be held down. Where that index is
            // absent, the tile covers nothing.
            auto below = byIndex.find(tiles_[t].layerIndex - 1);
            if (below == byIndex.end()) continue;
            work_ += below->second->arrayTiles.size();
            for (const auto& other : below->second->arrayTiles) {
                if (!Overlap(tiles_[t].cells, other->GetCellIndex())) continue;
                int32_t u = ids[other.get()];
                tiles_[t].covers.push_back(u);
                ++blockers_[static_cast<size_t>(u)];
            }
        }
        // The tray may hold pictures that are no longer on the board, and denseKey numbers those
        // during the loop. The extra room keeps the index in range until the resize trims it.
        tray_.assign(keys.size() + board.baggedTiles.arrayTiles.size(), 0);
        for (const auto& tile : board.baggedTiles.arrayTiles) {
            ++tray_[static_cast<size_t>(denseKey(tile->textureKey))];
            ++traySize_;
        }
        tray_.resize(keys.size());
        onBoard_.assign(keys.size(), 0);
        for (const auto& tile : tiles_) ++onBoard_[static_cast<size_t>(tile.key)];
        remaining_ = static_cast<int32_t>(tiles_.size());
        work_ += tiles_.size();
        removed_.assign((tiles_.size() + 63) / 64, 0);
        // The word count is known only now, so the placeholder set is replaced. It must match
        // removed_, because entries are appended whole but found by stepping words_ at a time: 130
        // tiles need 3 words.
        positions_ = PositionSet(std::max<size_t>(1, removed_.size()));
    }

    // A deal refused by the checks below is reported as Lost with no position visited. After a
    // win, path_ still holds the whole sequence, since Dfs pops a pick only when it fails.
    BoardSolver::Result Run() {
        BoardSolver::Result result;
        bool winnable = traySize_ < RTBaggedTiles::MAX_BAGGED_TILES;
        // Every picture must leave in threes; a count that is not a multiple of three can never
        // be cleared whatever the order.
        for (size_t k = 0; k < tray_.size(); ++k) {
            if ((tray_[k] + onBoard_[k]) % 3 != 0 || tray_[k] >= 3) winnable = false;
        }
        bool won = winnable && Dfs();
        result.statesVisited = positions_.Size();
        result.work = work_;
        if (won) {
            result.outcome = BoardSolver::Outcome::Won;
            for (int32_t t : path_)
                result.picks.emplace_back(tiles_[static_cast<size_t>(t)].layerIndex,
                                          tiles_[static_cast<size_t>(t)].cellIndex);
        } else {
            result.outcome = gaveUp_ ? BoardSolver::Outcome::GaveUp : BoardSolver::Outcome::Lost;
        }
        return result;
    }

  private:
    struct Candidate {
        int32_t tile;
        int64_t score;
    };

    bool Removed(int32_t t) const { return (removed_[static_cast<size_t>(t) / 64] >> (t % 64)) & 1u; }
    // Toggling lets Pick and Unpick share this. Tile 70 is bit 6 of word 1.
    void Flip(int32_t t) { removed_[static_cast<size_t>(t) / 64] ^= uint64_t{1} << (t % 64); }
    bool Free(int32_t t) const { return !Removed(t) && blockers_[static_cast<size_t>(t)] == 0; }

    // How many tiles picking t would free right now.
    int32_t Frees(int32_t t) const {
        int32_t n = 0;
        for (int32_t u : tiles_[static_cast<size_t>(t)].covers) {
            if (!Removed(u) && blockers_[static_cast<size_t>(u)] == 1) ++n;
        }
        return n;
    }

    bool CoversNothingLeft(int32_t t) const {
        for (int32_t u : tiles_[static_cast<size_t>(t)].covers) {
            if (!Removed(u)) return false;
        }
        return true;
    }

    // Counts its work: the scan of every tile, each free tile's covers, and the sort.
    std::vector<Candidate> Candidates() {
        work_ += tiles_.size() + tray_.size();
        std::vector<int32_t> freeOfKey(tray_.size(), 0);
        std::vector<int32_t> freeTiles;
        for (int32_t t = 0; t < static_cast<int32_t>(tiles_.size()); ++t) {
            if (!Free(t)) continue;
            freeTiles.push_back(t);
            ++freeOfKey[static_cast<size_t>(tiles_[static_cast<size_t>(t)].key)];
        }
        std::vector<Candidate> out;
        // Free tiles of one picture that hold nothing up are interchangeable: trying one of
        // them is trying them all.
        std::vector<bool> idleTried(tray_.size(), false);
        for (int32_t t : freeTiles) {
            const SolverTile& tile = tiles_[static_cast<size_t>(t)];
            work_ += 1 + 2 * tile.covers.size();
            const auto k = static_cast<size_t>(tile.key);
            int32_t inTray = tray_[k];
            bool clears = inTray == 2;
            // A pick that takes the last slot without clearing loses.
            if (!clears && traySize_ + 1 >= RTBaggedTiles::MAX_BAGGED_TILES) continue;
            if (CoversNothingLeft(t)) {
                if (idleTried[k]) continue;
                idleTried[k] = true;
            }
            // One in the tray, two free, and a pick on layer 3 that frees two tiles gives 100,000
            // + 1000 + 200 + 3 = 101,203.
            int64_t score = 0;
            if (clears)
                score = 1'000'000;
            else if (inTray + freeOfKey[k] >= 3)
                score = 100'000 + 1000 * inTray;
            else
                score = 1000 * inTray;
            score += 100 * Frees(t) + tile.layerIndex;
            out.push_back({t, score});
        }
        // Charges the sort as the list size once per halving: 8 candidates add 3 times 8, or 24.
        for (size_t n = out.size(); n > 1; n /= 2) work_ += out.size();
        // Stable, so equal scores keep tile order and the same board gives the same picks and work
        // count.
        std::stable_sort(out.begin(), out.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        return out;
    }

    void Pick(int32_t t) {
        const SolverTile& tile = tiles_[static_cast<size_t>(t)];
        Flip(t);
        --remaining_;
        for (int32_t u : tile.covers) --blockers_[static_cast<size_t>(u)];
        auto k = static_cast<size_t>(tile.key);
        --onBoard_[k];
        if (tray_[k] == 2) {
            tray_[k] = 0;
            // The pair leaves and the picked tile never takes a slot, so the size drops by two.
            traySize_ -= 2;
        } else {
            ++tray_[k];
            ++traySize_;
        }
    }

    // Picks must be undone in reverse order, each with the tray count read just before it was
    // made.
    void Unpick(int32_t t, int32_t trayBefore) {
        const SolverTile& tile = tiles_[static_cast<size_t>(t)];
        Flip(t);
        ++remaining_;
        for (int32_t u : tile.covers) ++blockers_[static_cast<size_t>(u)];
        auto k = static_cast<size_t>(tile.key);
        ++onBoard_[k];
        // Undoing a clear adds 2 - 0 = 2 slots; undoing the second tile of a pair adds 1 - 2 = -1.
        traySize_ += trayBefore - tray_[k];
        tray_[k] = trayBefore;
    }

    bool Dfs() {
        // Tested before the limits, so a win reached exactly at a limit still counts.
        if (remaining_ == 0) return traySize_ == 0;
        // Checked only between positions, so work may overshoot its limit by one position's cost,
        // while the position count never passes its own. Work done while copying the board counts
        // too.
        if (positions_.Size() >= limit_ || work_ >= workLimit_) {
            gaveUp_ = true;
            return false;
        }
        work_ += removed_.size();
        // The set of taken tiles grows with every pick, so a repeat cannot be a position still
        // being searched. It was searched to the end without a win.
        if (!positions_.Insert(removed_)) return false;
        for (const Candidate& c : Candidates()) {
            int32_t before = tray_[static_cast<size_t>(tiles_[static_cast<size_t>(c.tile)].key)];
            Pick(c.tile);
            path_.push_back(c.tile);
            if (Dfs()) return true;
            path_.pop_back();
            Unpick(c.tile, before);
            // Leaves the remaining candidates untried, so the whole search unwinds without
            // inserting more positions.
            if (gaveUp_) return false;
        }
        return false;
    }

    uint64_t limit_;
    uint64_t workLimit_;
    uint64_t work_ = 0;
    std::vector<SolverTile> tiles_;
    // For each tile, how many tiles of the layer above still lie on it; zero means it can be
    // picked.
    std::vector<int32_t> blockers_;
    // Tray tiles per picture, 0 to 2 during the search, with traySize_ as their sum.
    std::vector<int32_t> tray_;
    std::vector<int32_t> onBoard_;
    int32_t traySize_ = 0;
    int32_t remaining_ = 0;
    std::vector<uint64_t> removed_;
    PositionSet positions_;
    std::vector<int32_t> path_;
    // Separates a search cut short from one that tried everything, which would otherwise both end
    // as false.
    bool gaveUp_ = false;
};

}  // namespace

BoardSolver::Result BoardSolver::Solve(const RTTileMap& board, uint64_t stateLimit, uint64_t workLimit) {
    return Search(board, stateLimit, workLimit).Run();
}
