#pragma once

#include <cstdint>
#include <string>

struct ChestRewardDataList;
struct GameConfig;

// How far the player is towards the next star chest, counted from the chest before it: what the
// star chest's bar fills to and what its labels say ("2 / 15"), by the same rule as the chest
// being full.
struct StarChestProgress {
    // Stars gathered since the previous chest (at most need), and the stars between the two.
    int64_t have = 0;
    int64_t need = 0;
    bool full = false;
    // Every chest of the table is open (or there is no table): nothing left to gather for.
    bool allOpened = false;

    static StarChestProgress Of(const GameConfig& config, const ChestRewardDataList* table);
    // "2 / 15".
    std::string Text() const;
};
