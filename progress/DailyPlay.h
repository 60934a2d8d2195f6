#pragma once

#include <memory>
#include <optional>
#include <string>

#include "progress/DailyDeal.h"
#include "progress/LevelCompletion.h"

class PlayerProgress;
struct GameOnProgress;

// Today's daily deal as the game plays it: the selection the game scene opens, the day's own game
// in progress, and what its win does. The daily is open to every player whatever their levels'
// locks, never unlocks or stars a level, and keeps its results in the daily record.
class DailyPlay {
  public:
    // Today's deal by the local calendar; none when the shipped lists cannot be read.
    static std::optional<DailyDeal> Today();

    // Makes the deal the progress's selection and counts the day as played. False, with a
    // one-line reason, when its level cannot be opened. Any other level choice ends it.
    static bool Select(PlayerProgress& playerProgress, const DailyDeal& deal, std::string* error);
    // The daily deal the progress's selection stands for, or none.
    static std::optional<DailyDeal> Current(PlayerProgress& playerProgress);
    static void Clear(PlayerProgress& playerProgress);

    // The day's game in progress: the saved one when it is this day's, else a prepared one from
    // the level map (saved at once), ready to be dealt from the seed. Null when the map is missing.
    static std::unique_ptr<GameOnProgress> LoadRecord(const DailyDeal& deal);

    // The daily game won: the day's stars and best time, its reward paid once into the player's
    // coins, the statistics counted (without a level's best time), the game cleared. Files come
    // in `later` as LevelCompletion's do; the progress must outlive them.
    static LevelCompletion::Outcome ApplyWin(PlayerProgress& playerProgress, GameOnProgress& record,
                                             int32_t boostersUsed, LevelCompletion::Writes* later);
};
