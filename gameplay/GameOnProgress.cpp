/*
 * Keeps one level's game as a record that can be written to the local archive as JSON and read
 * back. Preparing a level reads its map from the resources, sets the counters to a fresh start and
 * saves the record at once. Loading by world and level goes through the path overload, then checks
 * that the record belongs to the level its file is named for. A file that cannot be used goes to
 * LocalArchive::Unreadable and the caller gets null, the same answer as for a missing file.
 */
#include "gameplay/GameOnProgress.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "board/BoardJson.h"
#include "content/LocalArchive.h"
#include "content/RequestUrl.h"
#include "engine/Log.h"
#include "engine/Resources.h"

GameOnProgress GameOnProgress::CreatePrepared(int32_t worldID, int32_t levelID, TileMap map) {
    GameOnProgress record;
    record.worldID = worldID;
    record.levelID = levelID;
    record.tileMap = std::move(map);
    // The map has to be in place first, because the reset counts the matches from it.
    record.ResetToPrepared();
    return record;
}

std::unique_ptr<GameOnProgress> GameOnProgress::PrepareFromResource(int32_t worldID, int32_t levelID) {
    std::string name = RequestUrl::GetGameLevelMapUrl(worldID, levelID);
    std::optional<std::string> text = engine::Resources::LoadText(name);
    if (!text) return nullptr;
    std::string error;
    std::optional<TileMap> map = TileMap::LoadPlayable(*text, name, &error);
    if (!map) {
        engine::Log::Write("Oops... " + error);
        return nullptr;
    }
    auto record = std::make_unique<GameOnProgress>(CreatePrepared(worldID, levelID, std::move(*map)));
    record->Save();
    return record;
}

// Three tiles make one match, so a map of 36 tiles gives totalMatches 12; the division drops any
// remainder. The board in play is let go as well, so the record holds only the map until a new
// board is dealt.
void GameOnProgress::ResetToPrepared() {
    timeProgress = 0;
    currentMatches = 0;
    totalMatches = tileMap.totalTile / 3;
    rtTileMap.reset();
}

std::string GameOnProgress::GetFilePath(int32_t worldID, int32_t levelID) {
    return "onprogress_" + std::to_string(worldID) + "_" + std::to_string(levelID);
}

bool GameOnProgress::Save() const { return LocalArchive::WriteText(GetFilePath(), ToJsonText()); }

std::unique_ptr<GameOnProgress> GameOnProgress::Load(int32_t worldID, int32_t levelID) {
    std::string path = LocalArchive::PathOf(GetFilePath(worldID, levelID));
    auto record = Load(path);
    if (!record) return nullptr;
    std::string problem = record->ProblemAsRecordOf(worldID, levelID);
    if (!problem.empty()) {
        LocalArchive::Unreadable(path, problem, LocalArchive::OnDamage::Drop);
        return nullptr;
    }
    return record;
}

// Returns the reason in words, or an empty string when the record fits. The map is checked before
// the numbers, so a record without one is reported as that even if its level is wrong too.
std::string GameOnProgress::ProblemAsRecordOf(int32_t fileWorldID, int32_t fileLevelID) const {
    if (tileMap.layers.empty()) return "no level map";
    // A file copied over from another level would show the wrong board under this level's name.
    if (worldID != fileWorldID || levelID != fileLevelID)
        return "it holds world " + std::to_string(worldID) + " level " + std::to_string(levelID);
    return "";
}

std::unique_ptr<GameOnProgress> GameOnProgress::Load(const std::string& filePath) {
    if (!LocalArchive::FileExists(filePath)) return nullptr;
    try {
        // A failed read or parse that throws and the missing map below all end in the one catch,
        // which passes the exception's text on as the reason.
        auto record = std::make_unique<GameOnProgress>(FromJsonText(LocalArchive::ReadText(filePath)));
        // Without its map the level could be neither resumed nor dealt again.
        if (record->tileMap.layers.empty()) throw std::runtime_error("no level map");
        return record;
    } catch (const std::exception& e) {
        LocalArchive::Unreadable(filePath, e.what(), LocalArchive::OnDamage::Drop);
        return nullptr;
    }
}

nlohmann::ordered_json GameOnProgress::ToJson() const {
    nlohmann::ordered_json j;
    j["worldID"] = worldID;
    j["levelID"] = levelID;
    j["timeProgress"] = timeProgress;
    j["totalMatches"] = totalMatches;
    j["currentMatches"] = currentMatches;
    // No board is written as no key; readers also take an empty board object.
    if (rtTileMap) j["rtTileMap"] = rtTileMap->ToJson();
    j["tileMap"] = tileMap.ToJson();
    return j;
}

std::string GameOnProgress::ToJsonText() const { return JsonRecord::Dump(ToJson()); }

GameOnProgress GameOnProgress::FromJson(const nlohmann::ordered_json& j) {
    BoardJson::RequireObject(j);
    GameOnProgress record;
    BoardJson::Int(j, "worldID", record.worldID);
    BoardJson::Int(j, "levelID", record.levelID);
    BoardJson::Int(j, "timeProgress", record.timeProgress);
    BoardJson::Int(j, "totalMatches", record.totalMatches);
    BoardJson::Int(j, "currentMatches", record.currentMatches);
    // The board's own reader relinks the tray, whose tiles the writer stored twice.
    BoardJson::Field(j, "rtTileMap", record.rtTileMap,
                     [](const nlohmann::ordered_json& board) -> std::unique_ptr<RTTileMap> {
                         RTTileMap read = RTTileMap::FromJson(board);
                         // A board without layers becomes null, just like a missing key, so a
                         // non-null board in a record read here has at least one layer.
                         return read.arrayLayers.empty() ? nullptr
                                                         : std::make_unique<RTTileMap>(std::move(read));
                     });
    BoardJson::Field(j, "tileMap", record.tileMap, TileMap::FromJson);
    return record;
}

// Malformed text makes parse throw; the path overload of Load turns that into null.
GameOnProgress GameOnProgress::FromJsonText(const std::string& text) {
    return FromJson(nlohmann::ordered_json::parse(text));
}
