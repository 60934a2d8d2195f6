#pragma once

#include <string>
#include <vector>

#include "content/ChestReward.h"
#include "content/JsonRecord.h"

// The star chests in the order they are earned, thresholds rising.
struct ChestRewardDataList {
    std::vector<ChestReward> chestRewards;

    std::string ToJson() const { return JsonRecord::Write(*this); }
    static ChestRewardDataList FromJson(const std::string& text) {
        return JsonRecord::Read<ChestRewardDataList>(text);
    }
};

TESSERA_JSON_RECORD(ChestRewardDataList, chestRewards)
