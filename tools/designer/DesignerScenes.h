#pragma once

#include <string>

namespace engine {
class Node;
}

// The designer program's scenes: a start screen and the two tools.
class DesignerScenes {
  public:
    static constexpr const char* START = "DesignerStart";
    static constexpr const char* MAP_TRANSLATOR = "MapTranslator";
    static constexpr const char* MAP_GENERATOR = "MapGenerator";

    static void RegisterAll();

    static void BuildStart(engine::Node* root);
    static void BuildMapTranslator(engine::Node* root);
    static void BuildMapGenerator(engine::Node* root);
};
