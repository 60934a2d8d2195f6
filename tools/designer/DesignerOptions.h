#pragma once

#include <string>
#include <vector>

// The designer program's own options, taken off the command line before the engine reads the
// rest. Set once at start-up; the scenes read them when they build.
struct DesignerOptions {
    // Where the map generator saves and loads; empty: "maps" in the data folder.
    std::string mapsDir;
    // A map file name to open in the map generator at start.
    std::string map;
    // The translator's three paths; empty: its defaults.
    std::string raw;
    std::string json;
    std::string out;
    // The game executable that "play this map" starts; empty: found beside this program.
    std::string game;

    static DesignerOptions& Current();

    // Moves the designer's options into *options and leaves the engine's in *rest. False with a
    // one-line reason for a designer option without its value.
    static bool Parse(const std::vector<std::string>& args, DesignerOptions* options,
                      std::vector<std::string>* rest, std::string* error);
    static std::string Usage();
};
