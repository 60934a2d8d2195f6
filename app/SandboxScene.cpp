/*
 * Builds the sandbox's node tree and wires it to one controller. The controller is created first
 * because the button and touch callbacks capture its pointer. The world and the HUD are then built
 * and returned as small sets of pointers to components that live on the nodes, and the reward
 * popup follows on a canvas of its own. Attach hands all of them over and deals the board, so it
 * has to come after the builders.
 */
#include "app/SandboxScene.h"

#include <vector>

#include "app/CoverBackground.h"
#include "app/SandboxController.h"
#include "app/SandboxServicesDemo.h"
#include "app/SandboxViews.h"
#include "board_view/BoardViewBuilder.h"
#include "board_view/RTTileMapDataSource.h"
#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelStyle.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/UiBuilder.h"
#include "ui_kit/PopupController.h"

using namespace engine;

namespace {

// A pill picture stretched sideways with its round ends kept.
Image* Pill(Node* parent, const char* name, const char* picture, const Place& place) {
    Image* image = UiBuilder::AddImage(parent, name, picture, place);
    // Only the left and right ends are kept from stretching; the picture has no fixed top or
    // bottom edge.
    image->SetBorder(64, 0, 64, 0);
    // Scales the 64 border with the pill's height so the ends stay round. A height of 96 gives
    // 0.75 and ends 48 wide, half the height.
    image->borderScale = place.size.y / 128.0f;
    return image;
}

SandboxWorld BuildWorld(Node* root) {
    SandboxWorld world;
    Node* camNode = root->CreateChild("Main Camera");
    world.camera = camNode->AddComponent<Camera>();
    world.camera->isMain = true;
    // Only a starting value: SandboxController::Update sets the size again every frame from the
    // aspect.
    world.camera->orthographicSize = 9;
    world.camera->backgroundColor = Color(0.98f, 0.85f, 0.7f, 1);

    Node* bg = root->CreateChild("Background");
    auto* bgSprite = bg->AddComponent<Sprite>();
    bgSprite->SetPicture("backgrounds/fruits");
    // A low order keeps the picture behind the board's sprites.
    bgSprite->orderInLayer = -100;
    bg->AddComponent<CoverBackground>()->camera = world.camera;

    // The board object and its tray come from the game's own views; the controller deals it.
    world.board = BoardViewBuilder::Build(root);
    Node* boardNode = world.board->GetNode();

    // Hangs under the board node so it moves with the board; DealBoard later centres it on the
    // tiles.
    world.sparkle =
        boardNode->CreateChild("Sparkle")->AddComponent<ParticleEmitter>(ParticlePresets::ClearSparkle());
    return world;
}

SandboxHud BuildHud(Node* root, SandboxController* c) {
    SandboxHud hud;
    Node* canvas = UiBuilder::AddCanvas(root, "Canvas");

    // Transparent over the board: presses go to the controller, which finds the tile.
    Node* zone = UiBuilder::AddStretched(canvas, "Touch Zone", Fill{});
    zone->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    // Tiles react when the finger goes down, not on release. The callback keeps the raw controller
    // pointer, so the controller must live as long as the zone.
    zone->AddComponent<PointerListener>()->onDown = [c](const PointerEvent& e) { c->OnBoardPressed(e); };

    // Offsets count upwards, so anything anchored to the top goes down with a negative y, and the
    // bottom row goes up with a positive one.
    Node* top = UiBuilder::AddPanel(canvas, "Top Bar",
                                    Place{.anchor = Anchor::Top, .offset = {0, -110}, .size = {1080, 200}});
    Pill(top, "Coins", "ui/btn_blue", Place{.anchor = Anchor::Left, .offset = {200, 0}, .size = {300, 96}});
    // Added after the pill so it lies over the pill's left end: the pill spans 50 to 350 and the
    // coin 28 to 140.
    UiBuilder::AddImage(top, "Coin", "ui/coin",
                        Place{.anchor = Anchor::Left, .offset = {84, 0}, .size = {112, 112}});
    UiBuilder::AddLabel(top, "Coin Count", "1,250", LabelStyle::Number(50),
                        Place{.anchor = Anchor::Left, .offset = {232, 2}, .size = {190, 90}});
    UiBuilder::AddLabel(top, "Title", "Sandbox", LabelStyle::Title(84),
                        Place{.offset = {40, 0}, .size = {440, 130}});
    UiBuilder::AddButton(
        top, ButtonDef{.name = "ButtonSettings",
                       .picture = "ui/round_green",
                       .icon = "ui/ic_settings",
                       .place = {.anchor = Anchor::Right, .offset = {-100, 0}, .size = {128, 136}},
                       .iconPlace = {.offset = {0, 4}, .size = {76, 76}},
                       .onClick = [c] { c->OnButtonSettingsClicked(); }});

    hud.message =
        UiBuilder::AddLabel(canvas, "Message", "Tap a free tile, three alike clear", LabelStyle::Body(46),
                            Place{.anchor = Anchor::Top, .offset = {0, -250}, .size = {1000, 70}});

    Node* bottom = UiBuilder::AddPanel(
        canvas, "Boosters", Place{.anchor = Anchor::Bottom, .offset = {0, 230}, .size = {1080, 240}});
    const Place icon{.offset = {0, 6}, .size = {104, 104}};
    // The order must match the controller's Booster enum (undo, hint, shuffle), because badge i is
    // given count i. Swapping two rows here would show the wrong counts.
    const ButtonDef boosters[] = {
        {"ButtonUndo",
         "ui/round_blue",
         "ui/ic_undo",
         {.offset = {-300, 0}, .size = {184, 196}},
         icon,
         [c] { c->OnButtonUndoClicked(); }},
        {"ButtonHint",
         "ui/round_yellow",
         "ui/ic_hint",
         {.offset = {0, 0}, .size = {184, 196}},
         icon,
         [c] { c->OnButtonHintClicked(); }},
        {"ButtonShuffle",
         "ui/round_purple",
         "ui/ic_shuffle",
         {.offset = {300, 0}, .size = {184, 196}},
         icon,
         [c] { c->OnButtonShuffleClicked(); }},
    };
    LabelStyle count = LabelStyle::Number(44);
    // The style is a local copy, so dropping the outline affects just these badges.
    count.outlineWidth = 0;
    const std::vector<Button*> buttons = UiBuilder::AddButtons(bottom, boosters);
    // hud.badges holds BOOSTERS entries, so a fourth row in the table needs that constant raised
    // as well.
    for (size_t i = 0; i < buttons.size(); ++i) {
        Image* badge = Pill(buttons[i]->GetNode(), "Badge", "ui/btn_red",
                            Place{.anchor = Anchor::TopRight, .offset = {-22, -24}, .size = {72, 72}});
        // The badge overlaps the button's corner, and its picture shouldn't take presses meant for
        // the button.
        badge->raycastTarget = false;
        // The "0" is a placeholder until the controller's Start calls ShowBoosters.
        hud.badges[i] = UiBuilder::AddLabel(badge->GetNode(), "Count", "0", count,
                                            Place{.offset = {0, 3}, .size = {72, 72}});
    }
    return hud;
}

// The popup canvas with the scene's PopupController; the reward popup rests hidden in it.
SandboxRewardPopup* BuildRewardPopup(Node* canvas, SandboxController* c) {
    Image* panel =
        UiBuilder::AddImage(canvas, "RewardPopup", "ui/panel", Place{.offset = {0, 30}, .size = {800, 1000}});
    // Fixed borders on all four sides keep the panel's corners from stretching.
    panel->SetBorder(60, 60, 60, 60);
    Node* node = panel->GetNode();
    auto* popup = node->AddComponent<SandboxRewardPopup>();

    // At 960 wide against the panel's 800, the ribbon sticks out 80 on each side.
    Node* ribbon = UiBuilder::AddImage(node, "Ribbon", "ui/ribbon",
                                       Place{.anchor = Anchor::Top, .offset = {0, -10}, .size = {960, 220}})
                       ->GetNode();
    UiBuilder::AddLabel(ribbon, "Title", "WELL DONE!", LabelStyle::Title(72, LabelStyle::RIBBON_EDGE),
                        Place{.offset = {0, 28}, .size = {660, 120}});

    struct Star {
        const char* picture;
        Vector2 offset;
        float size;
    };
    // Listed left to right, which is also the order they pop in. The middle star is larger and
    // sits higher, and the empty one is animated like the others.
    const Star stars[] = {{"ui/star_full", {-220, -290}, 190},
                          {"ui/star_full", {0, -250}, 240},
                          {"ui/star_empty", {220, -290}, 190}};
    for (size_t i = 0; i < 3; ++i) {
        const Star& s = stars[i];
        popup->stars[i] =
            UiBuilder::AddImage(node, "Star", s.picture,
                                Place{.anchor = Anchor::Top, .offset = s.offset, .size = {s.size, s.size}})
                ->GetNode();
    }
    const Place glowPlace{.offset = {0, -20}, .size = {10, 10}};
    popup->sparkle = UiBuilder::AddPanel(node, "Sparkle", glowPlace)
                         ->AddComponent<ParticleEmitter>(ParticlePresets::RewardSparkle());
    // The popup keeps no pointer to this emitter, so its Play and Stop calls reach the sparkle
    // alone. Both emitters are added before the chest, which puts them behind it.
    UiBuilder::AddPanel(node, "Glow", glowPlace)
        ->AddComponent<ParticleEmitter>(ParticlePresets::RewardGlow());
    UiBuilder::AddImage(node, "Chest", "ui/chest_open", Place{.offset = {0, -40}, .size = {260, 260}});
    UiBuilder::AddImage(node, "Coin", "ui/coin",
                        Place{.anchor = Anchor::Bottom, .offset = {-90, 260}, .size = {100, 100}});
    LabelStyle reward = LabelStyle::Title(70, LabelStyle::WOOD_EDGE);
    reward.color = LabelStyle::GOLD;
    UiBuilder::AddLabel(node, "Reward", "x150", reward,
                        Place{.anchor = Anchor::Bottom, .offset = {50, 260}, .size = {220, 100}});

    const Place continuePlace{.anchor = Anchor::Bottom, .offset = {0, 20}, .size = {480, 150}};
    Button* cont = UiBuilder::AddButton(node, ButtonDef{.name = "ButtonContinue",
                                                        .picture = "ui/btn_green",
                                                        .place = continuePlace,
                                                        .onClick = [c] { c->OnButtonContinueClicked(); }});
    auto* contImage = cont->GetNode()->GetComponent<Image>();
    contImage->SetBorder(64, 0, 64, 0);
    // The same scaling as in Pill, applied to the button's own image: 150 / 128 is about 1.17, so
    // the ends are 75 wide.
    contImage->borderScale = continuePlace.size.y / 128.0f;
    // The label covers most of the button, so it is taken out of raycasts to let presses through.
    UiBuilder::AddLabel(cont->GetNode(), "Label", "Continue", LabelStyle::Button(64),
                        Place{.offset = {0, 8}, .size = {400, 110}})
        ->raycastTarget = false;
    // Rests at zero scale and inactive until Open shows it. This comes last, when all its children
    // are in place.
    node->localScale = {0, 0};
    node->SetActive(false);
    return popup;
}

}  // namespace

void SandboxScene::Build(Node* root) {
    auto* controller = root->AddComponent<SandboxController>();
    SandboxWorld world = BuildWorld(root);
    SandboxHud hud = BuildHud(root, controller);
    Node* popups = UiBuilder::AddCanvas(root, "Popup Canvas");
    // Created before the popups are added, and SandboxServicesDemo::Build also expects it on this
    // canvas.
    PopupController::Create(popups);
    SandboxRewardPopup* reward = BuildRewardPopup(popups, controller);
    controller->Attach(world, hud, reward);
    // Finds the HUD canvas by the name BuildHud gave it, so renaming it there breaks this lookup.
    SandboxServicesDemo::Build(root->FindChild("Canvas"), popups);
}
