#pragma once

#include <string>

// The designer program's own options and script verbs, registered with the engine's command
// line before it is read. Set once at start-up; the scenes read them when they build.
struct DesignerOptions {
    // Where the map generator saves and loads; empty: "maps" in the data folder.
    std::string mapsDir;
    // A map file name to open in the map generator at start.
    std::string map;
    // The translator's three paths; empty: its defaults.
    std::string raw;
    std::string json;
    std::string out;
    // The game executable that "Play" starts; empty: found beside this program.
    std::string game;

    static DesignerOptions& Current();

    // --maps-dir, --map, --raw, --json, --out, --game.
    static void RegisterOptions();
    //   type NAME TEXT...      puts the text into the visible text field of that name
    //   tap-cell ROW COLUMN    taps the centre of a grid cell of the map generator
    static void RegisterScriptVerbs();
    static std::string Intro();
};
