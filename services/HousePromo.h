#pragma once

#include <string>
#include <vector>

// What the house network advertises: the game's own themes.
struct HousePromo {
    std::string title;
    std::string body;
    std::string picture;
    std::string background;

    // One promo per theme of the catalogue (the loaded one, else the shipped resource),
    // never empty.
    static std::vector<HousePromo> All();
};
