#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/RTTileMap.h"
#include "board/TileMap.h"

// A level left in the middle, and the game scene's working state while it is played:
// the level map, the board on screen with its tray, and the match and time counters.
// One archive per world and level, "onprogress_{world}_{level}".
struct GameOnProgress {
    int32_t worldID = 0;
    int32_t levelID = 0;
    int32_t timeProgress = 0;
    int32_t totalMatches = 0;
    int32_t currentMatches = 0;
    // None while the level has not been started, and after a win or a restart.
    std::unique_ptr<RTTileMap> rtTileMap;
    TileMap tileMap;
    // Names the deal once its first match is made, so the statistics count each game once
    // (GameStatistics); 0 before that.
    int32_t dealID = 0;
    // Play so far, in milliseconds: the time the countdown ran, pauses and popups left out.
    int32_t playMillis = 0;
    // A daily deal's game: its day (yyyymmdd) and seed; 0 for a level played from the map. Such a
    // game is dealt from the seed and kept in a file of its own, so it never touches the level's.
    int32_t dailyDate = 0;
    int32_t dailySeed = 0;

    // A level about to be played for the first time (or again after a win or restart):
    // counters at 0, no board, totalMatches from the map.
    static GameOnProgress CreatePrepared(int32_t worldID, int32_t levelID, TileMap map);
    // The prepared record of a level from its shipped map, saved at once (the menus do this
    // before they open the game scene when no readable record exists). None, with a log line
    // naming the resource, when the map is missing or not playable.
    static std::unique_ptr<GameOnProgress> PrepareFromResource(int32_t worldID, int32_t levelID);
    // The same prepared record, not saved.
    static std::unique_ptr<GameOnProgress> FromResource(int32_t worldID, int32_t levelID);
    // Back to the prepared form, keeping the ids and the map.
    void ResetToPrepared();
    // Seconds of play added to playMillis (never past the integer's top).
    void AddPlayTime(double seconds);
    // The deal's id, named now when it has none yet.
    int32_t NameDeal();
    // The tray is full without a three: the level is lost, whatever the counters say.
    bool IsLost() const { return rtTileMap != nullptr && rtTileMap->baggedTiles.GetFreeSpaces() <= 0; }
    // A stored board resumes only once a match was made, and never once lost (nothing could be
    // picked any more); otherwise a fresh deal is due.
    bool IsInPlay() const { return rtTileMap != nullptr && currentMatches >= 1 && !IsLost(); }

    std::string GetFilePath() const;
    static std::string GetFilePath(int32_t worldID, int32_t levelID);

    // Why the game drops this record when it comes from the file of that world and level: it
    // has no level map, or it is another level's. Empty when the game takes it.
    std::string ProblemAsRecordOf(int32_t fileWorldID, int32_t fileLevelID) const;

    // Replaces the level's archive; false, with a log line, when it cannot be written.
    bool Save() const;
    // None when the file is absent, unreadable, another level's or without a map (logged):
    // the level then starts afresh.
    static std::unique_ptr<GameOnProgress> Load(int32_t worldID, int32_t levelID);
    static std::unique_ptr<GameOnProgress> Load(const std::string& filePath);

    JsonRecord::Json ToJson() const;
    std::string ToJsonText() const;
    // A missing "rtTileMap", an empty one or one without layers is no board; a board that could
    // not be in play (RTTileMap::Validate) refuses the record. A refusal leaves the problem in
    // *error.
    static std::optional<GameOnProgress> FromJson(const JsonRecord::Json& j, std::string* error);
    static std::optional<GameOnProgress> FromJsonText(std::string_view text, std::string* error);
    void AfterJsonRead();
};

TESSERA_JSON_RECORD(GameOnProgress, worldID, levelID, timeProgress, totalMatches, currentMatches, rtTileMap,
                    tileMap, dealID, playMillis, dailyDate, dailySeed)
