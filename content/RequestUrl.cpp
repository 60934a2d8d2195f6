/*
 * Joins BaseUrl with world and level numbers to name the shipped content resources, and fills the
 * outside links from build macros; a build that leaves one of the three unset stops at the #error
 * checks.
 */
#include "content/RequestUrl.h"

#ifndef TESSERA_MORE_GAMES_URL
#error "TESSERA_MORE_GAMES_URL must be set by the build"
#endif
#ifndef TESSERA_CONTACT_US_URL
#error "TESSERA_CONTACT_US_URL must be set by the build"
#endif
#ifndef TESSERA_FOLLOW_US_URL
#error "TESSERA_FOLLOW_US_URL must be set by the build"
#endif

const char* const RequestUrl::MORE_GAMES_URL = TESSERA_MORE_GAMES_URL;
const char* const RequestUrl::PRIVACY_URL = TESSERA_MORE_GAMES_URL;
const char* const RequestUrl::CONTACT_US_URL = TESSERA_CONTACT_US_URL;
const char* const RequestUrl::FOLLOW_US_URL = TESSERA_FOLLOW_US_URL;

std::string RequestUrl::GetGameWorldUrl() { return std::string(BaseUrl) + "worlds"; }

std::string RequestUrl::GetGameLevelUrl(int32_t worldID) {
    return std::string(BaseUrl) + "world_" + std::to_string(worldID) + "/levels";
}

// Ids go in as plain decimals, neither padded nor range-checked: -1 and 5 give data/world_-1/5.
std::string RequestUrl::GetGameLevelMapUrl(int32_t worldID, int32_t levelID) {
    return std::string(BaseUrl) + "world_" + std::to_string(worldID) + "/" + std::to_string(levelID);
}
