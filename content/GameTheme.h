#pragma once

#include <cstdint>
#include <string>

#include "core/Json.h"

// One theme: background, tile pictures and the world whose completion unlocks it.
// `active` and `isLocked` are the first start's choice in the shipped file and the
// player's state in memory (rebuilt from the player's record at every start).
struct GameTheme {
    int32_t itemID = 0;
    std::string title;
    std::string errorMessage;
    int32_t unlockWorld = 0;
    std::string thumb;
    std::string background;
    std::string tileSet;
    std::string backgroundMusic;
    bool active = false;
    bool isLocked = false;
};

TESSERA_JSON_RECORD(GameTheme, itemID, title, errorMessage, unlockWorld, thumb, background, tileSet,
                    backgroundMusic, active, isLocked)
