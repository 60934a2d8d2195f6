#pragma once

#include <cstdint>
#include <string>

#include "core/Json.h"

// One configured advertisement of the "adconfig" resource.
struct AdConfig {
    std::string adProvider;
    int32_t adKind = 0;
    std::string adID;
    std::string extraTag;
};

TESSERA_JSON_RECORD(AdConfig, adProvider, adKind, adID, extraTag)
