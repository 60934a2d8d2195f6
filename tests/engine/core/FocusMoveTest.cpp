#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/FocusMove.h"

using engine::FocusDirection;
using engine::NearestInDirection;
using engine::Vector2;

namespace {

// A plus of points round the origin, y down, with a far one in line and a near one off line:
//
//            (0,-2)
//   (-3,0)   (0,0)   (1,0)    (4,0)
//            (0,3)         (2,1)
const std::vector<Vector2> PLUS{{0, 0}, {1, 0}, {4, 0}, {-3, 0}, {0, -2}, {0, 3}, {2, 1}};

struct Case {
    const char* what;
    Vector2 from;
    FocusDirection direction;
    int skip;
    std::optional<size_t> expected;
};

}  // namespace

TEST(FocusMoveTest, TheNearestPointAheadWinsAndInLineBeatsOffLine) {
    const Case cases[] = {
        {"right: the next in the row", {0, 0}, FocusDirection::Right, 0, 1},
        {"left: only one ahead", {0, 0}, FocusDirection::Left, 0, 3},
        {"up", {0, 0}, FocusDirection::Up, 0, 4},
        {"down: (2,1) lies more across than down", {0, 0}, FocusDirection::Down, 0, 5},
        {"right from (1,0): (2,1) scores 1 + 2 x 1 like (4,0) in line; less across wins",
         {1, 0},
         FocusDirection::Right,
         1,
         2},
        {"nothing further right: no move, no wrap", {4, 0}, FocusDirection::Right, 2, std::nullopt},
        {"nothing further up", {0, -2}, FocusDirection::Up, 4, std::nullopt},
        {"without skip the point itself is not ahead of itself", {0, 0}, FocusDirection::Right, -1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestInDirection(c.from, PLUS, c.direction, c.skip), c.expected) << c.what;
    }
}

TEST(FocusMoveTest, EqualCandidatesGoToTheFirstInTheList) {
    // Two points at the same place (tiles of two layers stacked exactly): the caller's order decides.
    const std::vector<Vector2> stacked{{0, 0}, {2, 0}, {2, 0}};
    EXPECT_EQ(NearestInDirection({0, 0}, stacked, FocusDirection::Right, 0), std::optional<size_t>(1));
    // Mirror images across the row: same score, same distance across, the earlier one.
    const std::vector<Vector2> mirrored{{0, 0}, {3, 1}, {3, -1}};
    EXPECT_EQ(NearestInDirection({0, 0}, mirrored, FocusDirection::Right, 0), std::optional<size_t>(1));
    // A point barely ahead (within the slack) is beside, not ahead.
    const std::vector<Vector2> beside{{0, 0}, {0.005f, 5}};
    EXPECT_EQ(NearestInDirection({0, 0}, beside, FocusDirection::Right, 0), std::nullopt);
    EXPECT_EQ(NearestInDirection({0, 0}, {}, FocusDirection::Right), std::nullopt);
    // Beyond 45° a point belongs to the arrow across: right never reaches it, down does.
    const std::vector<Vector2> steep{{1, 3}};
    EXPECT_EQ(NearestInDirection({0, 0}, steep, FocusDirection::Right), std::nullopt);
    EXPECT_EQ(NearestInDirection({0, 0}, steep, FocusDirection::Down), std::optional<size_t>(0));
    const std::vector<Vector2> diagonal{{2, 2}};
    EXPECT_EQ(NearestInDirection({0, 0}, diagonal, FocusDirection::Right), std::optional<size_t>(0))
        << "exactly 45° still counts";
}

TEST(FocusMoveTest, OnlyTheArrowKeysAreDirections) {
    EXPECT_EQ(engine::FocusDirectionOfKey("Left"), FocusDirection::Left);
    EXPECT_EQ(engine::FocusDirectionOfKey("Down"), FocusDirection::Down);
    for (const char* other : {"Return", "Shift+Left", "left", "Tab", ""})
        EXPECT_EQ(engine::FocusDirectionOfKey(other), std::nullopt) << other;
}
