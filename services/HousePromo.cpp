#include "services/HousePromo.h"

#include "content/GameThemeDataList.h"
#include "engine/Resources.h"

std::vector<HousePromo> HousePromo::All() {
    // The shipped catalogue as it stands: titles and pictures are all a promo reads, and the
    // player's unlocks change neither.
    GameThemeDataList themes;
    if (auto text = engine::Resources::LoadText("themes")) {
        std::string error;
        if (auto parsed = GameThemeDataList::FromJsonText(*text, &error)) themes = std::move(*parsed);
    }
    std::vector<HousePromo> out;
    for (const GameTheme& t : themes.gameThemes) {
        if (t.title.empty() || t.thumb.empty()) continue;
        // Pictures still on their way (a page fetches them after the start) wait for a later ad.
        if (engine::Resources::Arriving(t.background, {".png", ".jpg"})) continue;
        out.push_back(
            {t.title, "A new look for every tile: try the " + t.title + " theme!", t.thumb, t.background});
    }
    if (out.empty()) {
        out.push_back(
            {"Tessera", "Stack, match three, clear the board!", "thumbs/fruits", "backgrounds/fruits"});
    }
    return out;
}
