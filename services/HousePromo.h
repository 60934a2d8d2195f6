#pragma once

#include <string>
#include <vector>

// What the house network advertises: the game's own themes.
struct HousePromo {
    std::string title;
    std::string body;
    std::string picture;
    std::string background;

    // One promo per theme of the shipped catalogue, never empty.
    static std::vector<HousePromo> All();
};
