#include "progress/GameOnProgress.h"

#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "content/Constant.h"
#include "content/GameStatistics.h"
#include "content/LocalArchive.h"
#include "content/RequestUrl.h"
#include "engine/Log.h"
#include "engine/Resources.h"

GameOnProgress GameOnProgress::CreatePrepared(int32_t worldID, int32_t levelID, TileMap map) {
    GameOnProgress record;
    record.worldID = worldID;
    record.levelID = levelID;
    record.tileMap = std::move(map);
    record.ResetToPrepared();
    return record;
}

std::unique_ptr<GameOnProgress> GameOnProgress::PrepareFromResource(int32_t worldID, int32_t levelID) {
    std::unique_ptr<GameOnProgress> record = FromResource(worldID, levelID);
    if (record) record->Save();
    return record;
}

std::unique_ptr<GameOnProgress> GameOnProgress::FromResource(int32_t worldID, int32_t levelID) {
    std::string name = RequestUrl::GetGameLevelMapUrl(worldID, levelID);
    std::optional<std::string> text = engine::Resources::LoadText(name);
    if (!text) return nullptr;
    std::string error;
    std::optional<TileMap> map = TileMap::LoadPlayable(*text, name, &error);
    if (!map) {
        engine::Log::Write("Oops... " + error);
        return nullptr;
    }
    return std::make_unique<GameOnProgress>(CreatePrepared(worldID, levelID, std::move(*map)));
}

void GameOnProgress::ResetToPrepared() {
    timeProgress = 0;
    currentMatches = 0;
    totalMatches = tileMap.totalTile / 3;
    rtTileMap.reset();
    dealID = 0;
    playMillis = 0;
}

void GameOnProgress::AddPlayTime(double seconds) {
    if (!(seconds > 0)) return;
    const double total = static_cast<double>(playMillis) + seconds * 1000.0;
    playMillis = total >= static_cast<double>(std::numeric_limits<int32_t>::max())
                     ? std::numeric_limits<int32_t>::max()
                     : static_cast<int32_t>(total);
}

int32_t GameOnProgress::NameDeal() {
    if (dealID == 0) dealID = GameStatistics::NewDealID();
    return dealID;
}

std::string GameOnProgress::GetFilePath() const {
    return dailyDate != 0 ? std::string(Constant::LOCAL_DAILY_PROGRESS_FILE) : GetFilePath(worldID, levelID);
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

std::string GameOnProgress::ProblemAsRecordOf(int32_t fileWorldID, int32_t fileLevelID) const {
    if (tileMap.layers.empty()) return "no level map";
    // A file copied over from another level would show the wrong board under this level's name.
    if (worldID != fileWorldID || levelID != fileLevelID)
        return "it holds world " + std::to_string(worldID) + " level " + std::to_string(levelID);
    return "";
}

std::unique_ptr<GameOnProgress> GameOnProgress::Load(const std::string& filePath) {
    if (!LocalArchive::FileExists(filePath)) return nullptr;
    std::string problem;
    std::optional<GameOnProgress> record;
    try {
        record = FromJsonText(LocalArchive::ReadText(filePath), &problem);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // Without its map the level could be neither resumed nor dealt again.
    if (record && record->tileMap.layers.empty()) {
        record.reset();
        problem = "no level map";
    }
    if (!record) {
        // A damaged level map is kept aside for a look; the level starts afresh from the shipped one.
        const bool badMap = problem.rfind("tileMap", 0) == 0;
        LocalArchive::Unreadable(filePath, problem,
                                 badMap ? LocalArchive::OnDamage::SetAside : LocalArchive::OnDamage::Drop);
        return nullptr;
    }
    return std::make_unique<GameOnProgress>(std::move(*record));
}

JsonRecord::Json GameOnProgress::ToJson() const { return JsonRecord::ToJson(*this); }

std::string GameOnProgress::ToJsonText() const { return JsonRecord::ToJsonText(*this); }

void GameOnProgress::AfterJsonRead() {
    // Counters the game never writes outside these ranges: the time bar and the win test read them.
    JsonRecord::RequireNotNegative("timeProgress", timeProgress);
    JsonRecord::RequireNotNegative("totalMatches", totalMatches);
    JsonRecord::RequireNotNegative("currentMatches", currentMatches);
    JsonRecord::RequireNotNegative("playMillis", playMillis);
    if (currentMatches > totalMatches)
        throw JsonError("currentMatches",
                        std::to_string(currentMatches) + " matches made of " + std::to_string(totalMatches));
    // The level map deals every fresh board of this level: one with two tiles on a cell (or a
    // tile that lost its cell) would be dealt and then fail in play, at every start.
    if (!tileMap.layers.empty()) {
        std::vector<std::string> mapProblems = tileMap.Validate();
        if (!mapProblems.empty()) throw JsonError("tileMap", "not a playable map: " + mapProblems.front());
    }
    // An empty board object is how an older build wrote "no board".
    if (rtTileMap && rtTileMap->arrayLayers.empty()) rtTileMap.reset();
    // A damaged board would reach the hint and the views as it stands.
    if (!rtTileMap) return;
    std::vector<std::string> problems = rtTileMap->Validate();
    if (!problems.empty()) throw JsonError("rtTileMap", "not a playable board: " + problems.front());
}

std::optional<GameOnProgress> GameOnProgress::FromJson(const JsonRecord::Json& j, std::string* error) {
    return JsonRecord::FromJson<GameOnProgress>(j, error);
}

std::optional<GameOnProgress> GameOnProgress::FromJsonText(std::string_view text, std::string* error) {
    return JsonRecord::FromJsonText<GameOnProgress>(text, error);
}
