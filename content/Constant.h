#pragma once

#include <cstdint>

// Read-only values shared by every scene: archive names, the player's messages, date
// formats and the keys of the engine's settings store. Plain character constants so
// they are usable from any static initialiser.
class Constant {
  public:
    // Kept out of the source: a build setting (TESSERA_ARCHIVE_PASSWORD).
    static const char* const PASSWORD;

    static constexpr const char* DEFAULT_ENTRY = "RAW";
    static constexpr const char* LOCAL_WORLD_FILE = "game_worlds";
    static constexpr const char* LOCAL_GAMECONFIG_FILE = "game_config";
    static constexpr const char* LOCAL_STATS_FILE = "game_stats";
    // The last lost game's start and moves, read back by the post-mortem.
    static constexpr const char* LOCAL_LAST_LOSS_FILE = "last_loss";
    // The daily deals played: each day's stars, best time and whether its reward was paid.
    static constexpr const char* LOCAL_DAILY_FILE = "daily_deals";
    // The daily deal's game in progress, apart from every level's own.
    static constexpr const char* LOCAL_DAILY_PROGRESS_FILE = "daily_progress";

    static constexpr const char* ERROR_NETWORK_NOT_REACHABLE =
        "Oops...Network not reachable!\r\nPlease check your network connection";
    static constexpr const char* ERROR_BAGGED_EMPTY = "Oops...Bagged Is Empty!\r\nCannot undo";
    static constexpr const char* ERROR_NO_MATCH_FOUND =
        "Oops... There is no match.\r\nPlease use [Shuffle] instead";
    static constexpr const char* ERROR_NO_ADS_FOUND = "Oops... NO ADS FOUND";
    static constexpr const char* ERROR_USER_NAME_EMPTY = "Oops... User Name Empty!";
    static constexpr const char* ERROR_NOT_ENOUGH_COIN = "Oops... Not Enough Coin!";
    // A save of the player's files failed (read-only or full data folder); the game plays on
    // from memory.
    static constexpr const char* ERROR_SAVE_FAILED =
        "Oops... Could not save your progress!\r\nIt is kept only until the game closes";

    // A damaged level list was rebuilt, but the record could not tell all of its stars.
    static constexpr const char* ERROR_STARS_LOST =
        "Oops... Some stars of a world could not be recovered!\r\nWin its levels again to get them back";

    static constexpr const char* FORMAT_DAY = "yyyyMMdd";
    static constexpr const char* FORMAT_TIME = "yyyyMMddHHmmss";

    static constexpr const char* PREF_USER_NAME = "pref_user_name";
    static constexpr const char* PREF_AVATAR_INDEX = "pref_avatar_index";
    static constexpr const char* PREF_VERSION = "pref_version_code";
    static constexpr const char* PREF_ASK = "pref_ask";
    static constexpr const char* PREF_ACCEPT = "pref_accept";
    static constexpr const char* PREF_TOTAL_GAMES = "pref_total_games";
    static constexpr const char* PREF_TOTAL_INDEX = "pref_total_index";
    // 1 (the default) deals only boards the solver shows winnable; 0 deals them as drawn.
    static constexpr const char* PREF_FAIR_DEALS = "pref_fair_deals";

    static constexpr const char* TITLE_ADS = "+";
    static constexpr const char* DEFAULT_USER_NAME = "Joker";
    static constexpr const char* MESSAGE_FULL_CHEST = "Watch a video to get the reward.";
    static constexpr const char* MESSAGE_ONPROGRESS_CHEST = "Collect more stars to get the reward.";
    static constexpr const char* ERROR_NOT_ENOUGHT_STAR =
        "The chest is not ready!\nCollect more stars to get the reward.";

    static constexpr int32_t VersionCode = 1;
    // Seconds after askTime before the daily chest is offered again.
    static constexpr int32_t DAILY_ASK_DELAY = 1;
};
