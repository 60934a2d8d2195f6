/*
 * Holds the chest list and hands its JSON reading and writing to the shared JsonRecord templates.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ChestReward.h"
#include "core/Json.h"

// The star chests in the order they are earned, thresholds rising.
struct ChestRewardDataList {
    // Nothing here sorts the list or checks that thresholds rise, so the data must already be in
    // order.
    std::vector<ChestReward> chestRewards;

    JsonRecord::Json ToJson() const { return JsonRecord::ToJson(*this); }
    std::string ToJsonText() const { return JsonRecord::ToJsonText(*this); }
    static std::optional<ChestRewardDataList> FromJsonText(std::string_view text, std::string* error) {
        return JsonRecord::FromJsonText<ChestRewardDataList>(text, error);
    }
};

TESSERA_JSON_RECORD(ChestRewardDataList, chestRewards)
