/*
 * Builds the designer's start and translator scenes in code, node by node, and registers the scene
 * builders by name. Each builder is given an empty root and adds a camera, a canvas and the
 * widgets. The start scene only leads on to the other two. In the translator scene the widgets are
 * tied to a controller both ways: buttons call its methods, and it holds pointers to the fields
 * and labels it reads and fills.
 */
#include "tools/designer/DesignerScenes.h"

#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBuilder.h"
#include "tools/designer/DesignerUi.h"
#include "tools/designer/MapTranslatorController.h"

using namespace engine;
using namespace DesignerUi;

namespace {

// Each scene gets its own camera from here, marked as the main one because code such as the
// tap-cell verb looks the camera up that way.
void AddCamera(Node* root) {
    auto* camera = root->CreateChild("Main Camera")->AddComponent<Camera>();
    camera->isMain = true;
    camera->backgroundColor = BACKGROUND;
}

}  // namespace

// Only the names and builder functions are recorded here; nothing is built until a scene is
// loaded. This must run before the start screen's buttons can load the other scenes by name.
void DesignerScenes::RegisterAll() {
    Scenes::Register(START, BuildStart);
    Scenes::Register(MAP_TRANSLATOR, BuildMapTranslator);
    Scenes::Register(MAP_GENERATOR, BuildMapGenerator);
}

void DesignerScenes::BuildStart(Node* root) {
    // Most of this screen is anchored to the canvas centre, with positive y upwards, so the title
    // at 560 is above it and the generator button at -140 below. The footer is anchored to the
    // bottom edge instead.
    AddCamera(root);
    Node* canvas = UiBuilder::AddCanvas(root, "Canvas");
    Label* title = AddText(canvas, "Title", "Tessera Designer", 96, TEXT, {0.5f, 0.5f}, {0, 560}, {960, 140});
    title->font = TITLE_FONT;
    AddText(canvas, "Subtitle", "Level authoring tools", 44, MUTED, {0.5f, 0.5f}, {0, 450}, {900, 70});

    Button* translator = AddButton(canvas, "ButtonMapTranslator", "Map Translator", {0.5f, 0.5f}, {0, 180},
                                   {760, 150}, ACCENT, 56);
    // The listener captures nothing and uses only the scene name, so it holds no pointer into the
    // scene that is being left.
    translator->AddListener([] { Scenes::Load(MAP_TRANSLATOR); });
    AddText(canvas, "TranslatorHint", "Raw level text into level maps", 36, MUTED, {0.5f, 0.5f}, {0, 70},
            {900, 56});
    Button* generator = AddButton(canvas, "ButtonMapGenerator", "Map Generator", {0.5f, 0.5f}, {0, -140},
                                  {760, 150}, Color(0.25f, 0.62f, 0.38f, 1), 56);
    generator->AddListener([] { Scenes::Load(MAP_GENERATOR); });
    AddText(canvas, "GeneratorHint", "Draw a level by hand, layer by layer", 36, MUTED, {0.5f, 0.5f},
            {0, -250}, {900, 56});
    AddText(canvas, "Footer", "Not part of the game: maps are copied into the level resources by hand", 30,
            MUTED, {0.5f, 0}, {0, 90}, {1000, 50});
}

void DesignerScenes::BuildMapTranslator(Node* root) {
    AddCamera(root);
    Node* controllerNode = root->CreateChild("MapTranslatorController");
    // Created before the widgets, because the listeners below capture this pointer and the rows
    // take the addresses of its members.
    auto* c = controllerNode->AddComponent<MapTranslatorController>();

    Node* canvas = UiBuilder::AddCanvas(root, "Canvas");
    Button* back = AddButton(canvas, "ButtonBack", "Back", {0, 1}, {95, -62}, {150, 86});
    back->AddListener([c] { c->OnButtonBackClicked(); });
    Label* title = AddText(canvas, "Title", "Map Translator", 56, TEXT, {0, 1}, {440, -62}, {500, 90}, true);
    title->font = TITLE_FONT;

    // The double pointer lets the loop store each new field in the controller member that belongs
    // to the row.
    struct Row {
        const char* name;
        const char* caption;
        InputField** field;
    };
    const Row rows[] = {{"FilePath", "Raw level text", &c->txtFilePath},
                        {"TranslatePath", "Intermediate file", &c->txtTranslatePath},
                        {"OutFolder", "Level-map folder", &c->txtOutFolder}};
    // Each caption sits 70 units above its field, and rows are 175 apart: captions at -190, -365
    // and -540, fields at -260, -435 and -610. A fourth row would start at -715 and run into the
    // first button at -745.
    float y = -190;
    for (const Row& row : rows) {
        // The caption gets the suffix "Label" so that the plain name stays with the text field,
        // which is the name a script's type verb has to use.
        AddText(canvas, std::string(row.name) + "Label", row.caption, 34, MUTED, {0.5f, 1}, {0, y},
                {1000, 50}, true);
        *row.field = AddField(canvas, row.name, "", {0.5f, 1}, {0, y - 70}, {1000, 90});
        y -= 175;
    }

    Button* modify = AddButton(canvas, "ButtonModifyData", "1  Raw text to intermediate", {0.5f, 1},
                               {0, -745}, {1000, 104}, ACCENT, 42);
    modify->AddListener([c] { c->OnButtonModifyDataClicked(); });
    Button* parse = AddButton(canvas, "ButtonParseTileMap", "2  Intermediate to level maps", {0.5f, 1},
                              {0, -870}, {1000, 104}, Color(0.25f, 0.62f, 0.38f, 1), 42);
    parse->AddListener([c] { c->OnButtonParseTileMapClicked(); });
    Button* layer = AddButton(canvas, "ButtonParseLayer", "Layer parser self-test", {0.5f, 1}, {0, -985},
                              {1000, 90}, NEUTRAL, 38);
    layer->AddListener([c] { c->OnButtonParseLayerClicked(); });

    c->lbStatus = AddText(canvas, "Status", "", 34, GOOD, {0.5f, 1}, {0, -1100}, {1000, 100});
    // Status messages can contain long paths. They wrap onto further lines and keep their size,
    // since shrinking is turned off.
    c->lbStatus->wrap = true;
    c->lbStatus->shrinkToFit = false;
    Node* logBox = AddBox(canvas, "LogPanel", {0.5f, 0}, {0, 400}, {1000, 680}, FIELD)->GetNode();
    // The text area is centred in the 1000 by 680 box and leaves a margin of 30 at the sides and
    // 20 above and below.
    c->lbLog = AddText(logBox, "Log", "", 28, TEXT, {0.5f, 0.5f}, {0, 0}, {940, 640});
    // Lower-left alignment rests the text on the bottom edge of the box, so the last lines stay
    // there as the log grows.
    c->lbLog->alignment = TextAnchor::LowerLeft;
    c->lbLog->shrinkToFit = false;
}
