#pragma once

#include <cstdint>
#include <string>

// Names of the shipped content resources, and the outside links of the main menu.
class RequestUrl {
  public:
    static constexpr const char* BaseUrl = "data/";
    static constexpr const char* AD_CONFIG = "adconfig";

    // The links are build settings (TESSERA_MORE_GAMES_URL, TESSERA_CONTACT_US_URL,
    // TESSERA_FOLLOW_US_URL); privacy points at the same store page as more games.
    static const char* const MORE_GAMES_URL;
    static const char* const PRIVACY_URL;
    static const char* const CONTACT_US_URL;
    static const char* const FOLLOW_US_URL;

    // data/worlds
    static std::string GetGameWorldUrl();
    // data/world_3/levels
    static std::string GetGameLevelUrl(int32_t worldID);
    // data/world_3/12
    static std::string GetGameLevelMapUrl(int32_t worldID, int32_t levelID);
};
