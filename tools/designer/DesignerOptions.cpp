/*
 * Connects the designer program to the engine's command line and script runner. Options are stored
 * as text in one shared object, which is filled when the command line is read and looked at later
 * by the scenes. The script verbs work on the running scene instead, finding a visible text field
 * by node name or turning a grid cell into a screen tap through the main camera. Registration has
 * to happen before the command line or a script is read.
 */
#include "tools/designer/DesignerOptions.h"

#include <charconv>
#include <vector>

#include "board/CellUtil.h"
#include "board/MapDimension.h"
#include "engine/Node.h"
#include "engine/app/CommandLine.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"

using namespace engine;

namespace {

// Accepts only a whole number from 0 to GridSize - 1. from_chars stops at the first character it
// cannot use, so comparing ptr with end refuses "12a". A minus sign is parsed, and the range test
// then refuses it. The range is tested last, once a value is known to have been stored.
bool Cell(const std::string& text, int* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && *out >= 0 && *out < MapDimension::GridSize;
}

// The member pointer lets one helper serve every option. The lambda keeps it and writes into the
// shared object when the option is read, not when it is registered. The text is accepted as it is,
// so a bad path only shows up where it is used.
void Option(const char* name, const char* value, const char* help, std::string DesignerOptions::*field) {
    CommandLine::AddOption({name, value, help, [field](const std::string& v, std::string*) {
                                DesignerOptions::Current().*field = v;
                                return true;
                            }});
}

}  // namespace

DesignerOptions& DesignerOptions::Current() {
    // Created on the first call and kept until the program ends. It is returned by reference, so
    // the option handlers and the readers share the same values.
    static DesignerOptions options;
    return options;
}

// The defaults named in the help texts are not applied here. A field is written only when its
// option is given, so whoever reads it has to handle the unset case.
void DesignerOptions::RegisterOptions() {
    Option("--maps-dir", "DIR", "the map generator's folder (default: maps in the data folder)",
           &DesignerOptions::mapsDir);
    Option("--map", "NAME", "open this map of the maps folder in the map generator", &DesignerOptions::map);
    Option("--raw", "FILE", "the translator's raw level text (default: DATA/TEST/levelData.txt)",
           &DesignerOptions::raw);
    Option("--json", "FILE", "the translator's intermediate file (default: DATA/TEST/translateData.txt)",
           &DesignerOptions::json);
    Option("--out", "DIR", "the translator's level-map folder (default: DATA/TEST/OutFolder/)",
           &DesignerOptions::out);
    Option("--game", "PATH", "the game that Play starts (default: tessera beside this program)",
           &DesignerOptions::game);
}

void DesignerOptions::RegisterScriptVerbs() {
    ScriptVerbs::Register({.name = "type",
                           .usage = "type NAME TEXT...",
                           .minArgs = 2,
                           .maxArgs = 64,
                           .run = [](const std::vector<std::string>& args) {
                               for (Node* node : ScriptVerbs::VisibleNodes(args[0])) {
                                   auto* field = node->GetComponent<InputField>();
                                   // Several visible nodes can share the name. Those without a
                                   // text field are passed over, and the first one that has a
                                   // field takes the text.
                                   if (!field) continue;
                                   std::string text = args[1];
                                   // The words after the name are joined again with single spaces,
                                   // so "type Title two words" sets "two words".
                                   for (size_t i = 2; i < args.size(); ++i) text += " " + args[i];
                                   field->SetText(text);
                                   return ScriptOutcome::Done();
                               }
                               return ScriptOutcome::Fail("no visible text field \"" + args[0] + "\"");
                           }});
    ScriptVerbs::Register(
        {.name = "tap-cell",
         .usage = "tap-cell ROW COLUMN",
         .minArgs = 2,
         .maxArgs = 2,
         .check =
             [](const std::vector<std::string>& args) {
                 // Column is parsed only if the row was good. An empty string means the arguments
                 // are accepted, any other text is the complaint.
                 int row = 0, column = 0;
                 return Cell(args[0], &row) && Cell(args[1], &column)
                            ? std::string()
                            : std::string("ROW and COLUMN are 0 to 27");
             },
         .run =
             [](const std::vector<std::string>& args) {
                 int row = 0, column = 0;
                 // The results are not looked at here, because the check above applies the same
                 // test to the same arguments.
                 Cell(args[0], &row);
                 Cell(args[1], &column);
                 Camera* camera = Camera::Main();
                 if (!camera) return ScriptOutcome::Fail("no camera shows the grid");
                 Vector2F corner = CellUtil::CellCorner(row, column);
                 // The corner is the cell's top-left one and world y grows upwards, so the centre
                 // lies half a cell to the right and half a cell down.
                 const float half = MapDimension::CellSize / 2;
                 return ScriptOutcome::Tap(camera->WorldToScreen({corner.x + half, corner.y - half}));
             }});
}

std::string DesignerOptions::Intro() {
    return "tessera-designer: the level designers' tools. Without --scene the start screen offers both:\n"
           "--scene MapTranslator (raw level text to level maps) or --scene MapGenerator (draw a map).\n"
           "Its data folder (DATA below) defaults to ~/.local/share/tessera-designer, apart from the "
           "player's.\n";
}
