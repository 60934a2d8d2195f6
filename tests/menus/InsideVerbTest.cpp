#include "MenuTestSupport.h"
#include "engine/Scenes.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "menus/InsideVerb.h"

using engine::UiBuilder;
using engine::Vector2;

// A card in the middle of a phone's window, with a button that a case moves about: the check
// names the piece that reaches out, and leaves alone what a mask clips or nobody sees.
TEST_F(MenuTest, ExpectInsideNamesThePieceThatReachesOutOfTheWindow) {
    engine::Screen::SetSize(540, 960);
    engine::Scenes::Register("Inside", [](engine::Node*) {});
    ASSERT_TRUE(engine::Scenes::Load("Inside"));
    engine::Node* canvas = UiBuilder::AddCanvas(engine.Root());
    engine::Node* card =
        UiBuilder::AddImage(canvas, "Card", "", {0.5f, 0.5f}, {0, 0}, {900, 1200})->GetNode();
    engine::Node* button =
        UiBuilder::AddImage(card, "Button", "", {0.5f, 0.5f}, {0, 0}, {200, 100})->GetNode();
    engine::Node* list = UiBuilder::AddPanel(card, "List", {0.5f, 0.5f}, {0, 0}, {800, 400});
    list->AddComponent<engine::RectMask>();
    // A row scrolled far below its list.
    UiBuilder::AddImage(list, "Row", "", {0.5f, 0.5f}, {0, -3000}, {800, 100});

    struct Case {
        const char* name;
        Vector2 at;
        bool shown;
        float alpha;
        bool inside;
    } cases[] = {
        {"in the middle", {0, 0}, true, 1, true},
        {"on the card's edge", {0, 550}, true, 1, true},
        {"past the right edge", {1000, 0}, true, 1, false},
        {"past the bottom", {0, -1000}, true, 1, false},
        {"hidden", {1000, 0}, false, 1, true},
        {"see-through", {1000, 0}, true, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        button->GetComponent<engine::RectTransform>()->anchoredPosition = k.at;
        button->SetActive(k.shown);
        button->GetComponent<engine::Image>()->color.a = k.alpha;
        engine::UiSystem::Layout();
        const std::string problem = InsideVerb::Check(card, 540, 960);
        if (k.inside) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find("\"Button\" reaches outside the 540x960 window"), std::string::npos)
                << problem;
        }
    }
    engine::Screen::SetSize(540, 960);
}
