#pragma once

#include <string>
#include <vector>

namespace engine {

// The named drawing layers of world sprites, bottom to top. By default: "Default",
// one layer per board layer ("Layer0" … "Layer31", see BoardLayer) and "TOP_MOST"
// above all. A layer's ID is its place in this list.
class SortingLayers {
  public:
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* TOP_MOST = "TOP_MOST";
    static constexpr int BOARD_LAYERS = 32;

    static const std::vector<std::string>& Names();
    // Replaces the list (tests, tools); "Default" is put first when it is missing.
    static void Set(std::vector<std::string> names);
    static void Reset();
    // The ID of a name, or -1 when there is no such layer.
    static int IdOf(const std::string& name);
    // The name of an ID, or "Default" for an unknown one.
    static const std::string& NameOf(int id);
    // The layer of board layer index i, e.g. "Layer3".
    static std::string BoardLayer(int index);
};

}  // namespace engine
