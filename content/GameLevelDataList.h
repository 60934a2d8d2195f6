#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameLevel.h"
#include "core/Json.h"

class PlayerProgress;

// A world's levels in play order. The saved copy "world_{id}" holds the player's locks and stars.
struct GameLevelDataList {
    // Worlds hold twenty levels; a list of more than this is damaged.
    static constexpr int32_t MAX_LEVELS = 1000;

    std::vector<GameLevel> dataList;

    void AfterJsonRead() const {
        JsonRecord::RequireWithin("dataList", static_cast<int64_t>(dataList.size()), 0, MAX_LEVELS);
    }

    // Writes this list as the world's saved copy; false (and a log line) when it cannot.
    bool Save(int32_t worldID) const;

    // The level list as the menus need it, brought in line with the player's progress: the
    // saved copy when it reads; otherwise the
    // shipped resource, whose text, unchanged, becomes the saved copy. A saved copy that was
    // damaged is rebuilt on the shipped one from what the record and the other files know
    // (LevelProgress::Rebuild). Null only when the shipped resource is missing or broken (one log
    // line naming it).
    static std::shared_ptr<GameLevelDataList> Obtain(PlayerProgress& playerProgress, int32_t worldID);

    JsonRecord::Json ToJson() const { return JsonRecord::ToJson(*this); }
    std::string ToJsonText() const { return JsonRecord::ToJsonText(*this); }
    static std::optional<GameLevelDataList> FromJsonText(std::string_view text, std::string* error) {
        return JsonRecord::FromJsonText<GameLevelDataList>(text, error);
    }
};

TESSERA_JSON_RECORD(GameLevelDataList, dataList)
