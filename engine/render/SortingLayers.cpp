/*
 * Maps layer names to IDs and back through one shared list, where a layer's position is its ID: by
 * default "Default" is 0, "Layer0" 1, "Layer31" 32 and "TOP_MOST" 33.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::string> DefaultNames() {
    std::vector<std::string> names{SortingLayers::DEFAULT};
    for (int i = 0; i < SortingLayers::BOARD_LAYERS; ++i) names.push_back(SortingLayers::BoardLayer(i));
    names.push_back(SortingLayers::TOP_MOST);
    return names;
}

// Built on the first call, so code that runs during static initialisation elsewhere finds the list
// filled.
std::vector<std::string>& Registry() {
    static std::vector<std::string> names = DefaultNames();
    return names;
}

}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return Registry(); }

// Replaces the strings themselves, so a reference from NameOf must not be held across this.
// NameOf's fallback relies on "Default" being in the list.
void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), DEFAULT) == names.end()) names.insert(names.begin(), DEFAULT);
    Registry() = std::move(names);
}

void SortingLayers::Reset() { Registry() = DefaultNames(); }

int SortingLayers::IdOf(const std::string& name) {
    const auto& names = Registry();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

const std::string& SortingLayers::NameOf(int id) {
    const auto& names = Registry();
    if (id < 0 || id >= static_cast<int>(names.size())) return names[static_cast<size_t>(IdOf(DEFAULT))];
    return names[static_cast<size_t>(id)];
}

std::string SortingLayers::BoardLayer(int index) { return "Layer" + std::to_string(index); }

}  // namespace engine
