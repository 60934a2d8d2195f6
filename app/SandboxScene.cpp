#include "app/SandboxScene.h"

#include <vector>

#include "app/CoverBackground.h"
#include "app/SandboxController.h"
#include "app/SandboxServicesDemo.h"
#include "app/SandboxTouchZone.h"
#include "core/Util.h"
#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace {

constexpr const char* TITLE_FONT = "fonts/CherryBomb-Regular";
constexpr const char* TEXT_FONT = "fonts/Quicksand-Bold";
const Color WHITE{1, 1, 1, 1};
const Color PURPLE_EDGE{0.33f, 0.2f, 0.5f, 1};

Label* Title(Node* parent, const char* name, const char* text, float size, Color edge, Vector2 anchor,
             Vector2 pos, Vector2 box) {
    Label* label = UiBuilder::AddLabel(parent, name, text, TITLE_FONT, size, WHITE, anchor, pos, box);
    label->outlineColor = edge;
    label->outlineWidth = size * 0.09f;
    label->shrinkToFit = true;
    return label;
}

// A pill picture stretched sideways with its round ends kept.
Image* Pill(Node* parent, const char* name, const char* picture, Vector2 anchor, Vector2 pos, Vector2 size) {
    Image* image = UiBuilder::AddImage(parent, name, picture, anchor, pos, size);
    image->SetBorder(64, 0, 64, 0);
    image->borderScale = size.y / 128.0f;
    return image;
}

void BuildWorld(Node* root, SandboxController* c) {
    Node* camNode = root->CreateChild("Main Camera");
    c->camera = camNode->AddComponent<Camera>();
    c->camera->isMain = true;
    c->camera->orthographicSize = 9;
    c->camera->backgroundColor = Color(0.98f, 0.85f, 0.7f, 1);

    Node* bg = root->CreateChild("Background");
    auto* bgSprite = bg->AddComponent<Sprite>();
    bgSprite->SetPicture("backgrounds/fruits");
    bgSprite->orderInLayer = -100;
    bg->AddComponent<CoverBackground>()->camera = c->camera;

    c->board = root->CreateChild("Board");
    c->board->localPosition = {0, 1.3f};
    struct LayerShape {
        int cols, rows;
    };
    const LayerShape layers[] = {{6, 5}, {5, 4}, {4, 3}};
    int count = 0;
    for (const auto& l : layers) count += l.cols * l.rows;
    // Pictures come in threes so the board can be cleared; the shared generator deals them.
    std::vector<int> keys;
    for (int i = 0; i < count; ++i) keys.push_back((i / 3) % 8);
    Util::Shuffle(keys);
    size_t k = 0;
    for (int layer = 0; layer < 3; ++layer) {
        const LayerShape& shape = layers[layer];
        for (int row = 0; row < shape.rows; ++row) {
            for (int col = 0; col < shape.cols; ++col) {
                const Vector2 pos{
                    (static_cast<float>(col) - (shape.cols - 1) / 2.0f) * SandboxController::TILE,
                    ((shape.rows - 1) / 2.0f - static_cast<float>(row)) * SandboxController::TILE};
                c->AddTile(layer, row, pos, keys[k++]);
            }
        }
    }

    c->tray = root->CreateChild("Tray");
    c->tray->localPosition = {0, -4.35f};
    Node* bar = c->tray->CreateChild("Bar");
    auto* barSprite = bar->AddComponent<Sprite>();
    barSprite->SetPicture("ui/panel");
    barSprite->size = {9.5f, 1.72f};
    barSprite->color = Color(0.6f, 0.38f, 0.22f, 1);
    barSprite->pixelsPerUnit = 160;
    barSprite->SetBorder(48, 48, 48, 48);
    bar->localPosition = {0, -0.04f};
    for (int i = 0; i < SandboxController::TRAY_SLOTS; ++i) {
        Node* slot = c->tray->CreateChild("Slot");
        slot->localPosition = {(static_cast<float>(i) - 3) * SandboxController::TILE, 0};
        auto* s = slot->AddComponent<Sprite>();
        s->SetPicture("ui/panel");
        s->size = {1.18f, 1.36f};
        s->color = Color(0.36f, 0.22f, 0.12f, 1);
        s->pixelsPerUnit = 260;
        s->SetBorder(48, 48, 48, 48);
        s->orderInLayer = 1;
    }

    Node* sparkle = c->board->CreateChild("Sparkle");
    c->boardSparkle = sparkle->AddComponent<ParticleEmitter>();
    auto* p = c->boardSparkle;
    p->texture = Texture::Load("ui/star_full");
    p->burst = 40;
    p->rate = 0;
    p->duration = 0.1f;
    p->spawnArea = {7, 6};
    p->minSpeed = 0.2f;
    p->maxSpeed = 1.2f;
    p->startSize = 0.45f;
    p->endSize = 0.05f;
    p->maxSpin = 180;
    p->endColor = Color(1, 1, 0.8f, 0);
    p->sortingLayer = SortingLayers::IdOf(SortingLayers::TOP_MOST);
}

void BuildHud(Node* root, SandboxController* c) {
    Node* canvas = UiBuilder::AddCanvas(root, "Canvas");

    Node* zone = UiBuilder::AddStretched(canvas, "Touch Zone");
    zone->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    zone->AddComponent<SandboxTouchZone>()->controller = c;

    Node* top = UiBuilder::AddPanel(canvas, "Top Bar", {0.5f, 1}, {0, -110}, {1080, 200});
    Pill(top, "Coins", "ui/btn_blue", {0, 0.5f}, {200, 0}, {300, 96});
    UiBuilder::AddImage(top, "Coin", "ui/coin", {0, 0.5f}, {84, 0}, {112, 112});
    Label* coins =
        UiBuilder::AddLabel(top, "Coin Count", "1,250", TEXT_FONT, 50, WHITE, {0, 0.5f}, {232, 2}, {190, 90});
    coins->outlineColor = Color(0.12f, 0.25f, 0.55f, 1);
    coins->outlineWidth = 4;
    Title(top, "Title", "Sandbox", 84, PURPLE_EDGE, {0.5f, 0.5f}, {40, 0}, {440, 130});
    Button* settings =
        UiBuilder::AddButton(top, "Settings", "ui/round_green", {1, 0.5f}, {-100, 0}, {128, 136});
    UiBuilder::AddImage(settings->GetNode(), "Icon", "ui/ic_settings", {0.5f, 0.5f}, {0, 4}, {76, 76})
        ->raycastTarget = false;
    settings->AddListener([c] { c->OnButtonSettingsClicked(); });

    c->message = UiBuilder::AddLabel(canvas, "Message", "Tap a free tile, three alike clear", TEXT_FONT, 46,
                                     WHITE, {0.5f, 1}, {0, -250}, {1000, 70});
    c->message->outlineColor = Color(0.55f, 0.3f, 0.2f, 1);
    c->message->outlineWidth = 3;

    Node* bottom = UiBuilder::AddPanel(canvas, "Boosters", {0.5f, 0}, {0, 230}, {1080, 240});
    const char* rounds[] = {"ui/round_blue", "ui/round_yellow", "ui/round_purple"};
    const char* icons[] = {"ui/ic_undo", "ui/ic_hint", "ui/ic_shuffle"};
    for (int i = 0; i < 3; ++i) {
        Button* b = UiBuilder::AddButton(bottom, "Booster", rounds[i], {0.5f, 0.5f},
                                         {static_cast<float>(i - 1) * 300, 0}, {184, 196});
        UiBuilder::AddImage(b->GetNode(), "Icon", icons[i], {0.5f, 0.5f}, {0, 6}, {104, 104})->raycastTarget =
            false;
        Image* badge = Pill(b->GetNode(), "Badge", "ui/btn_red", {1, 1}, {-22, -24}, {72, 72});
        badge->raycastTarget = false;
        badge->borderScale = 72.0f / 128.0f;
        c->badges[static_cast<size_t>(i)] = UiBuilder::AddLabel(badge->GetNode(), "Count", "0", TEXT_FONT, 44,
                                                                WHITE, {0.5f, 0.5f}, {0, 3}, {72, 72});
        if (i == 0) b->AddListener([c] { c->OnButtonUndoClicked(); });
        if (i == 1) b->AddListener([c] { c->OnButtonHintClicked(); });
        if (i == 2) b->AddListener([c] { c->OnButtonShuffleClicked(); });
    }
}

Node* BuildPopup(Node* root, SandboxController* c) {
    Node* canvas = UiBuilder::AddCanvas(root, "Popup Canvas");
    c->backdrop = UiBuilder::AddStretched(canvas, "Backdrop");
    c->backdropImage = c->backdrop->AddComponent<Image>();
    c->backdropImage->color = Color(0, 0, 0, 0);
    c->backdropButton = c->backdrop->AddComponent<Button>();
    c->backdrop->SetActive(false);

    c->popup = UiBuilder::AddPanel(canvas, "Popup", {0.5f, 0.5f}, {0, 30}, {800, 1000});
    Image* panel = c->popup->AddComponent<Image>();
    panel->SetPicture("ui/panel");
    panel->SetBorder(60, 60, 60, 60);
    Node* ribbonNode = UiBuilder::AddPanel(c->popup, "Ribbon", {0.5f, 1}, {0, -10}, {960, 220});
    ribbonNode->AddComponent<Image>()->SetPicture("ui/ribbon");
    Title(ribbonNode, "Title", "WELL DONE!", 72, Color(0.45f, 0.1f, 0.18f, 1), {0.5f, 0.5f}, {0, 28},
          {660, 120});

    const float starX[] = {-220, 0, 220};
    const float starY[] = {-290, -250, -290};
    const float starSize[] = {190, 240, 190};
    for (size_t i = 0; i < 3; ++i) {
        Image* star = UiBuilder::AddImage(c->popup, "Star", i < 2 ? "ui/star_full" : "ui/star_empty",
                                          {0.5f, 1}, {starX[i], starY[i]}, {starSize[i], starSize[i]});
        c->popupStars[i] = star->GetNode();
    }
    Node* glow = UiBuilder::AddPanel(c->popup, "Sparkle", {0.5f, 0.5f}, {0, -20}, {10, 10});
    c->popupSparkle = glow->AddComponent<ParticleEmitter>();
    auto* p = c->popupSparkle;
    p->texture = Texture::Load("ui/star_full");
    p->rate = 12;
    p->burst = 10;
    p->spawnArea = {300, 160};
    p->minSpeed = 30;
    p->maxSpeed = 120;
    p->startSize = 64;
    p->endSize = 12;
    p->maxSpin = 200;
    p->minAngle = 30;
    p->maxAngle = 150;
    p->endColor = Color(1, 0.95f, 0.6f, 0);
    Node* glowNode = UiBuilder::AddPanel(c->popup, "Glow", {0.5f, 0.5f}, {0, -20}, {10, 10});
    auto* glowDots = glowNode->AddComponent<ParticleEmitter>();
    glowDots->playOnAwake = true;
    glowDots->rate = 10;
    glowDots->burst = 6;
    glowDots->spawnArea = {220, 120};
    glowDots->minSpeed = 5;
    glowDots->maxSpeed = 30;
    glowDots->startSize = 90;
    glowDots->endSize = 220;
    glowDots->minLifetime = 0.8f;
    glowDots->maxLifetime = 1.4f;
    glowDots->startColor = Color(1, 0.9f, 0.45f, 0.55f);
    glowDots->endColor = Color(1, 0.95f, 0.7f, 0);
    UiBuilder::AddImage(c->popup, "Chest", "ui/chest_open", {0.5f, 0.5f}, {0, -40}, {260, 260});
    UiBuilder::AddImage(c->popup, "Coin", "ui/coin", {0.5f, 0}, {-90, 260}, {100, 100});
    Title(c->popup, "Reward", "x150", 70, Color(0.45f, 0.28f, 0.1f, 1), {0.5f, 0}, {50, 260}, {220, 100})
        ->color = Color(1, 0.85f, 0.3f, 1);
    Button* cont = UiBuilder::AddButton(c->popup, "Continue", "ui/btn_green", {0.5f, 0}, {0, 20}, {480, 150});
    auto* contImage = cont->GetNode()->GetComponent<Image>();
    contImage->SetBorder(64, 0, 64, 0);
    contImage->borderScale = 150.0f / 128.0f;
    Title(cont->GetNode(), "Label", "Continue", 64, Color(0.1f, 0.4f, 0.15f, 1), {0.5f, 0.5f}, {0, 8},
          {400, 110})
        ->raycastTarget = false;
    cont->AddListener([c] { c->OnButtonContinueClicked(); });
    c->popup->localScale = {0, 0};
    c->popup->SetActive(false);
    return canvas;
}

}  // namespace

void SandboxScene::Build(Node* root) {
    auto* controller = root->AddComponent<SandboxController>();
    BuildWorld(root, controller);
    BuildHud(root, controller);
    Node* popups = BuildPopup(root, controller);
    SandboxServicesDemo::Build(root->FindChild("Canvas"), popups);
}
