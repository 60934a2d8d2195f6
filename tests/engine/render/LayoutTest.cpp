/*
 * Checks how positions travel between node space, the 1080 x 1920 reference canvas, screen pixels
 * and camera world units. The layout tests build nodes under the fixture's canvas, run
 * UiSystem::Layout, and only then read places through RectTransform. Node and world y grow upwards
 * while screen y grows downwards, so many expected values are flipped. The screen size is shared
 * static state, so a test that changes it puts 540 x 960 back at its end.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

void ExpectNear(Vector2 a, Vector2 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST(CanvasScaling, ReferenceAreaStaysVisibleAtAnyAspect) {
    struct Case {
        int w, h;
        float scale;
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 1000 x 1000 these are 0.926
    // and 0.521, so height decides and the canvas becomes 1920 x 1920 units.
    const Case cases[] = {
        {540, 960, 0.5f},              // the desktop window: exactly half
        {1080, 2400, 1.0f},            // a tall phone: width decides
        {1000, 1000, 1000.0f / 1920},  // a square window: height decides
        {1920, 1080, 1080.0f / 1920},  // landscape
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(Canvas::ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        const Vector2 size = Canvas::CanvasSize();
        // The axis that did not decide the scale gets extra units, never fewer than the reference:
        // 1080 x 2400 pixels at scale 1 gives a canvas 2400 units high.
        EXPECT_GE(size.x, Canvas::REFERENCE_WIDTH - 0.01f);
        EXPECT_GE(size.y, Canvas::REFERENCE_HEIGHT - 0.01f);
        // The reference corners land on screen, and the conversion goes both ways.
        for (Vector2 corner : {Vector2{0, 0}, Vector2{1080, 1920}}) {
            const Vector2 s = Canvas::ReferenceToScreen(corner);
            EXPECT_GE(s.x, -0.01f);
            EXPECT_GE(s.y, -0.01f);
            EXPECT_LE(s.x, static_cast<float>(c.w) + 0.01f);
            EXPECT_LE(s.y, static_cast<float>(c.h) + 0.01f);
            ExpectNear(Canvas::ScreenToReference(s), corner);
        }
    }
    // The checks above are EXPECTs, which do not leave the test, so this line is reached even
    // after a failure.
    Screen::SetSize(540, 960);
}

class LayoutTest : public RenderFixture {};

TEST_F(LayoutTest, AnchorsPivotAndStretchPlaceNodesOnScreen) {
    Node* canvas = Canvas();
    // A 200 x 100 panel in the top-right corner, 20 units in from both edges.
    Node* corner = UiBuilder::AddPanel(canvas, "Corner", {1, 1}, {-20, -20}, {200, 100}, {1, 1});
    Node* full = UiBuilder::AddStretched(canvas, "Full", 40);
    Node* child = UiBuilder::AddPanel(full, "Child", {0, 0}, {0, 0}, {100, 100}, {0, 0});
    UiSystem::Layout();

    auto* rt = corner->GetComponent<RectTransform>();
    // Local (0, 0) is the pivot, here the panel's top-right corner. Anchor (1080, 1920) plus (-20,
    // -20) is (1060, 1900) counted upwards, which is 20 down from the top.
    ExpectNear(rt->LocalToScreen({0, 0}), At(1060, 20));
    ExpectNear(rt->LocalToScreen({-200, -100}), At(860, 120));

    auto* fullRt = full->GetComponent<RectTransform>();
    // A margin of 40 on each side leaves 1080 - 80 by 1920 - 80.
    ExpectNear(fullRt->Size(), {1000, 1840});
    // The stretched panel's bottom-left corner is the child's pivot.
    ExpectNear(child->GetComponent<RectTransform>()->LocalToScreen({0, 0}), At(40, 1880));

    // Sizing a stretched node keeps its anchors and changes only sizeDelta.
    fullRt->SetSize({500, 600});
    // The new size is read back without another Layout call.
    ExpectNear(fullRt->Size(), {500, 600});
    EXPECT_EQ(fullRt->anchorMax, Vector2(1, 1));
}

TEST_F(LayoutTest, NamedAnchorsPlaceLikeTheirFractions) {
    struct Case {
        Anchor anchor;
        Vector2 point;
    };
    const Case cases[] = {
        {Anchor::TopLeft, {0, 1}},    {Anchor::Top, {0.5f, 1}},       {Anchor::TopRight, {1, 1}},
        {Anchor::Left, {0, 0.5f}},    {Anchor::Center, {0.5f, 0.5f}}, {Anchor::Right, {1, 0.5f}},
        {Anchor::BottomLeft, {0, 0}}, {Anchor::Bottom, {0.5f, 0}},    {Anchor::BottomRight, {1, 0}},
    };
    Node* canvas = Canvas();
    for (const Case& c : cases) {
        // Size and pivot are left to the defaults of Place, which must agree with the 100 x 100
        // given to the numbered panel. For TopLeft both pivots land 30 units right of and 40 below
        // the canvas corner.
        Node* named = UiBuilder::AddPanel(canvas, "named", Place{.anchor = c.anchor, .offset = {30, -40}});
        Node* numbered = UiBuilder::AddPanel(canvas, "numbered", c.point, {30, -40}, {100, 100});
        UiSystem::Layout();
        ExpectNear(named->GetComponent<RectTransform>()->LocalToScreen({0, 0}),
                   numbered->GetComponent<RectTransform>()->LocalToScreen({0, 0}));
    }
    // Unset fields: the centre of the parent, 100 x 100, pivot at the node's centre.
    auto* plain = UiBuilder::AddPanel(canvas, "plain", Place{})->GetComponent<RectTransform>();
    EXPECT_EQ(plain->anchorMin, Vector2(0.5f, 0.5f));
    EXPECT_EQ(plain->anchorMax, Vector2(0.5f, 0.5f));
    EXPECT_EQ(plain->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(plain->Size(), Vector2(100, 100));
}

TEST_F(LayoutTest, WiderScreenGrowsStretchedPanelsButKeepsCentredContent) {
    // Set before the canvas is asked for and laid out. The scale is now 1000 / 1920, so the canvas
    // is 1920 units wide and 1080 of them cover 562.5 pixels.
    Screen::SetSize(1000, 1000);
    Node* canvas = Canvas();
    Node* bg = UiBuilder::AddStretched(canvas, "Background");
    Node* centre = UiBuilder::AddPanel(canvas, "Centre", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    UiSystem::Layout();
    auto* bgRt = bg->GetComponent<RectTransform>();
    // The centre minus half the size is the bottom-left corner wherever the pivot lies, and on
    // screen that is x 0, y 1000.
    ExpectNear(bgRt->LocalToScreen(bgRt->LocalRect().Center() - bgRt->Size() / 2), {0, 1000}, 0.5f);
    auto* c = centre->GetComponent<RectTransform>();
    const Vector2 topLeft = c->LocalToScreen({-540, 960});
    const Vector2 bottomRight = c->LocalToScreen({540, -960});
    // The panel is exactly as high as the reference, so it fills the screen from top to bottom,
    // while at the sides it only has to stay inside.
    EXPECT_NEAR(topLeft.y, 0, 0.5f);
    EXPECT_NEAR(bottomRight.y, 1000, 0.5f);
    EXPECT_GE(topLeft.x, 0);
    EXPECT_LE(bottomRight.x, 1000);
    Screen::SetSize(540, 960);
}

TEST_F(LayoutTest, ScaledAndRotatedParentsCarryTheirChildren) {
    Node* canvas = Canvas();
    Node* popup = UiBuilder::AddPanel(canvas, "Popup", {0.5f, 0.5f}, {0, 0}, {400, 400});
    Node* button = UiBuilder::AddPanel(popup, "Button", {0.5f, 0.5f}, {100, 0}, {50, 50});
    popup->localScale = {0.5f, 0.5f};
    UiSystem::Layout();
    auto* rt = button->GetComponent<RectTransform>();
    // The parent's scale of 0.5 halves the child's offset as well as its size, so 100 units become
    // 50.
    ExpectNear(rt->LocalToScreen({0, 0}), At(540 + 50, 960));
    ExpectNear(rt->ScreenToLocal(At(540 + 50, 960)), {0, 0});
    popup->localRotation = 90;
    UiSystem::Layout();
    // Positive rotation turns counter-clockwise: the scaled offset (50, 0) becomes (0, 50)
    // upwards, which is a smaller y on screen.
    ExpectNear(rt->LocalToScreen({0, 0}), At(540, 960 - 50));
}

TEST_F(LayoutTest, CameraConvertsBetweenScreenAndWorld) {
    Node* camNode = Root()->CreateChild("Camera");
    camNode->localPosition = {3, -2};
    auto* cam = camNode->AddComponent<Camera>();
    cam->orthographicSize = 12.8f;
    // Nothing is marked as main here; the only camera is taken.
    ASSERT_EQ(Camera::Main(), cam);

    EXPECT_NEAR(cam->Aspect(), 540.0f / 960, 1e-5f);
    ExpectNear(cam->ScreenToWorld({270, 480}), {3, -2});
    // The top edge is the camera's y + size; the bottom-right corner is x + size × aspect, y - size.
    ExpectNear(cam->ScreenToWorld({270, 0}), {3, -2 + 12.8f});
    // The half width is 12.8 x 0.5625 = 7.2, so the corner lies at (10.2, -14.8).
    ExpectNear(cam->ScreenToWorld({540, 960}), {3 + 12.8f * 540 / 960, -2 - 12.8f});
    // The view spans x from -4.2 to 10.2, so the point at -4.5 also shows that places off screen
    // survive the round trip.
    for (Vector2 w : {Vector2{0, 0}, Vector2{-4.5f, 7.25f}, Vector2{10, -10}}) {
        ExpectNear(cam->ScreenToWorld(cam->WorldToScreen(w)), w, 1e-3f);
    }
    const Rect view = cam->ViewRect();
    EXPECT_NEAR(view.height, 25.6f, 1e-4f);
    ExpectNear(view.Center(), {3, -2});

    // A camera with a target texture measures in the texture's pixels.
    Node* second = Root()->CreateChild("Second");
    auto* tut = second->AddComponent<Camera>();
    tut->orthographicSize = 4;
    ASSERT_TRUE(tut->CreateTarget(200, 100));
    EXPECT_NEAR(tut->Aspect(), 2, 1e-5f);
    // The target is twice as wide as high, so half the view is 8 x 4 units, and pixel (200, 0) is
    // its top-right corner.
    ExpectNear(tut->ScreenToWorld({200, 0}), {8, 4});
    // Neither camera is marked, and adding one that draws to a texture must not displace the
    // first.
    EXPECT_EQ(Camera::Main(), cam);
}

TEST_F(LayoutTest, MainCameraPrefersTheMarkedOneAndSkipsInactive) {
    auto* first = Root()->CreateChild("A")->AddComponent<Camera>();
    Node* bNode = Root()->CreateChild("B");
    auto* marked = bNode->AddComponent<Camera>();
    marked->isMain = true;
    // The mark wins although the other camera was created earlier.
    EXPECT_EQ(Camera::Main(), marked);
    bNode->SetActive(false);
    // Being inactive outweighs the mark, so the choice falls back to the unmarked camera.
    EXPECT_EQ(Camera::Main(), first);
    bNode->Destroy();
    // The cameras are counted only after a step has followed Destroy, and the one left is the
    // first.
    Step();
    EXPECT_EQ(Camera::All().size(), 1u);
}
