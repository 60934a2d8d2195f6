#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class PlayerProgress;

struct GameLevel;
struct GameOnProgress;
struct GameWorld;
struct LevelReward;

// What winning a level does to the player's progress, apart from the screen: stars from the
// time credit, coins for a better result, the next level or world unlocked, a theme that
// comes with a new world, the rate-request counters and the cleared game in progress.
class LevelCompletion {
  public:
    struct Outcome {
        int32_t stars = 0;
        // What the popup shows: the coins of the new star count when it improved, else 0.
        int32_t coins = 0;
        // The world after the current one was unlocked by this win.
        bool unlockedWorld = false;
    };

    // One file write of a win, to run later (the game spreads them over frames).
    using Writes = std::vector<std::function<void()>>;

    // The share of the time bar (credit over the level's tiles) each star needs: the one-, two-
    // and three-star marks the bar shows are these, so it can never show another rule.
    static constexpr float STAR_SHARES[3] = {0.2f, 0.5f, 0.8f};
    static int32_t StarsFor(int32_t timeProgress, int32_t totalTile);
    static int32_t CoinsFor(const LevelReward& reward, int32_t stars);

    // The whole win for the selected world and level (the progress's selection), with every
    // change on disk when it returns. Files go in the order that keeps a won level won if the
    // process dies between two of them: the statistics, the settings' counters, the player's
    // record (coins, stars and its own copy of the level's stars), the level list, the world list,
    // the next world's list with the record again, then the game in progress. A crash before the
    // last leaves the game in progress behind; its deal is counted already, so winning it again
    // adds no second win, and the lists left behind the record are brought up to it when read, so
    // the win is neither lost nor paid twice.
    // Given `later`, memory changes at once and the writes are appended there, in that order,
    // for the caller to run (each writes the state of its file as it is when it runs, and
    // nothing may change the progress before they have all run).
    static Outcome ApplyWin(PlayerProgress& playerProgress, GameOnProgress& record, Writes* later = nullptr);

    // The game given up: the tray full and a restart chosen over a revive, or a restart from
    // the pause dialog once a match was made (before that nothing was played). Counted in the
    // statistics and saved; false when there was nothing to count.
    static bool CountLoss(PlayerProgress& playerProgress, GameOnProgress& record);

    // The counters the main menu's rate request reads; only the furthest level counts.
    static void UpdateRateUsInfoOnGameFinished(PlayerProgress& playerProgress, const GameWorld& world,
                                               const GameLevel& level, Writes* later = nullptr);

    // Opens a newly unlocked world: its first level unlocked and stored, the player's
    // furthest level moved there, and at most one theme unlocked with it. False, with
    // nothing changed, when the world has no readable level list.
    static bool UnlockFirstLevelOf(PlayerProgress& playerProgress, const GameWorld& world,
                                   Writes* later = nullptr);

    // At start-up: a player whose furthest world's last level is won (it has stars) while the
    // world after it is still locked gets that world opened, as the win would have. That happens
    // when an update adds worlds after the one the player finished, or when the game was killed
    // between the level list and the world list of that win. A win with no star cannot be told
    // from no win, so it stays to be won again. True when a world was opened.
    static bool OpenTheWorldAfterAFinishedOne(PlayerProgress& playerProgress);

    // Moves the selection to the level after the selected one, into the next world when the
    // world is done (unlocking and storing it when it was still locked). False on the last
    // level of the last world, or when the next world has no readable level list.
    static bool SelectNextLevel(PlayerProgress& playerProgress);
};
