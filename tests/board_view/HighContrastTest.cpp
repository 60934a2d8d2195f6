/*
 * Builds a small board under each stored state of the high-contrast setting and checks the two
 * things it changes: the strength of the shade on a covered tile and the tint of the tray slots.
 * Each case runs the same test body with its own stored value and expected look.
 */
#include "board_view/ContrastChoice.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"
#include "tests/board_view/BoardViewFixture.h"

using namespace boardtest;

namespace {
struct ContrastCase {
    const char* name;
    int stored;  // -1: never chosen
    float shadeAlpha;
    engine::Color slotTint;
};

// The choice is read when the board is built, so it is stored before the fixture builds.
class HighContrastTest : public BoardViewTest, public ::testing::WithParamInterface<ContrastCase> {
  protected:
    void SetUp() override {
        // Clears any value left by an earlier test, since the never-chosen case writes nothing and
        // needs the key absent.
        engine::Settings::DeleteKey(ContrastChoice::PREF_HIGH_CONTRAST);
        // With -1 the key stays missing; 0 and 1 are written as they are.
        if (GetParam().stored >= 0)
            engine::Settings::SetInt(ContrastChoice::PREF_HIGH_CONTRAST, GetParam().stored);
        BoardViewTest::SetUp();
    }
    void TearDown() override {
        engine::Settings::DeleteKey(ContrastChoice::PREF_HIGH_CONTRAST);
        BoardViewTest::TearDown();
    }
};
}  // namespace

TEST_P(HighContrastTest, CoveredShadeAndTraySlotsFollowTheChoice) {
    const ContrastCase& c = GetParam();
    // One tile covered by one on the layer above.
    Show(MakeBoard({{{0, 0}}, {{0, 0}}}, {"a", "b"}));
    RTTileDataSource* covered = View(0, 0, 0);
    ASSERT_NE(covered, nullptr);
    ASSERT_TRUE(covered->tileData->locked);
    EXPECT_FLOAT_EQ(covered->overlaySprite->color.a, c.shadeAlpha);

    // Covered again after being freed: the fade ends on the same strength.
    covered->UnlockTile();
    // Lets the unlock fade run out, so the next lock starts from a settled tile.
    engine.StepSeconds(0.5);
    covered->LockTile();
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(covered->overlaySprite->color.a, c.shadeAlpha);

    int slots = 0;
    for (size_t i = 0; i < tray->GetNode()->ChildCount(); ++i) {
        engine::Node* child = tray->GetNode()->Child(i);
        if (child->name != "Slot") continue;
        ++slots;
        EXPECT_EQ(child->GetComponent<engine::Sprite>()->color, c.slotTint);
    }
    // Without this count the loop would pass even if no child were named "Slot".
    EXPECT_EQ(slots, tray->maxItemInBagged);
}

// The last argument names each case in the test output, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Choices, HighContrastTest,
    ::testing::Values(
        ContrastCase{"NeverChosen", -1, RTTileDataSource::LOCKED_ALPHA, ContrastChoice::NORMAL_SLOT_TINT},
        ContrastCase{"Off", 0, ContrastChoice::NORMAL_SHADE_ALPHA, ContrastChoice::NORMAL_SLOT_TINT},
        ContrastCase{"On", 1, ContrastChoice::HIGH_SHADE_ALPHA, ContrastChoice::HIGH_SLOT_TINT}),
    [](const ::testing::TestParamInfo<ContrastCase>& info) { return std::string(info.param.name); });
