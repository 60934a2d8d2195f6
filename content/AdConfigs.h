#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/AdConfig.h"

// The configured advertisements, in priority order. The shipped resource names the ad
// networks' keys and ids only as ${NAME} placeholders: the real values are settings of the
// build, so no account key sits in the resources and a studio build can swap them.
struct AdConfigs {
    std::vector<AdConfig> listAdConfig;

    // Replaces every ${NAME} whose NAME is a known build setting; an unknown placeholder is
    // left as it stands (so the entry matches no network and is never shown) and logged.
    static std::string ExpandBuildSettings(const std::string& text);

    // Parses the resource text after expansion; nullopt (and *error) when it does not parse.
    static std::optional<AdConfigs> FromResourceText(const std::string& text, std::string* error);

    // The value of one build setting by placeholder name, or nullopt.
    static std::optional<std::string> BuildSetting(const std::string& name);
};

TESSERA_JSON_RECORD(AdConfigs, listAdConfig)
