/*
 * Drives the real board views on a simulated clock and checks two things apart: the model, which
 * is final as soon as a call returns, and the motion, which is read after stepping the engine. A
 * test shows a board, picks or undoes through the controller, steps some frames and compares node
 * positions with tray slots or grid places. Views are looked up by the place they had when the
 * board was shown, so a lookup still works once the tile is in the tray. The controller keeps a
 * pointer to the fixture's board, so tests that show a second board clean the first one away
 * beforehand.
 */
#include <algorithm>
#include <filesystem>

#include "board/CellUtil.h"
#include "board/MapDimension.h"
#include "board/TileDealer.h"
#include "board_view/BaggedButton.h"
#include "core/Util.h"
#include "engine/Motion.h"
#include "engine/Settings.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/board_view/BoardViewFixture.h"

using namespace boardtest;
using engine::Vector2;

namespace {
// One row of tiles along the top of the grid, pictures from `keys`.
RTTileMap Row(const std::string& keys) {
    // A tile covers two columns and two rows, so letter i goes to column 2i and neighbours touch
    // without overlapping. In "abaccc" the third letter is therefore View(0, 0, 4). With a single
    // layer nothing is covered, and the whole row is free from the start.
    std::vector<Cell> cells;
    for (size_t i = 0; i < keys.size(); ++i) cells.push_back({0, static_cast<int>(i) * 2});
    return MakeBoard({cells}, {keys});
}

// Loads a level by a name such as "world_7/16" and deals pictures onto it. The deal draws on the
// shared random generator, so callers seed it first to get the same board on each run. Callers
// pass 20 to match the fixture's 20 sprites, because a tile's textureKey is used as an index into
// them.
RTTileMap ShippedLevel(const std::string& name, int spriteCount) {
    std::string error;
    const std::string path = std::string(TESSERA_SOURCE_DIR) + "/resources/data/" + name + ".json";
    auto map = TileMap::LoadPlayable(ReadText(path), path, &error);
    EXPECT_TRUE(map) << error;
    RTTileMap board = RTTileMap::CreateFromTileMap(*map);
    EXPECT_TRUE(TileDealer::Deal(board, spriteCount));
    return board;
}
}  // namespace

TEST_F(BoardViewTest, DeepestLevelGetsOneViewPerTileOnItsLayer) {
    Util::Seed(5);
    Show(ShippedLevel("world_7/16", 20));
    ASSERT_EQ(board.arrayLayers.size(), 10u);
    size_t views = 0;
    for (const auto& layer : board.arrayLayers) {
        RTLayerDataSource* layerView = controller->SearchLayerWithIndex(layer.layerIndex);
        ASSERT_NE(layerView, nullptr);
        for (const auto& tile : layer.arrayTiles) {
            // Adding 29 moves one row down (28 cells) and one column right, to the tile's lower
            // right cell. A tile at row 2, column 4 has cell 60, and 60 + 29 = 89 is row 3, column
            // 5. The lookup must find the view from there and not just from the cell that names
            // the tile.
            RTTileDataSource* view = layerView->SearchTileDataSource(tile->cellIndex + 29);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->tileData, tile);
            Vector3F centre = RTLayer::GetTilePosition(*tile);
            // The comparison is exact, so the view has to take the model's position as it is, with
            // no rounding or drift from a layer offset.
            EXPECT_EQ(view->GetNode()->localPosition, (Vector2{centre.x, centre.y}));
            EXPECT_EQ(view->mainSprite->SortingLayerName(),
                      engine::SortingLayers::BoardLayer(layer.layerIndex));
            EXPECT_EQ(view->overlaySprite->GetNode()->ActiveSelf(), tile->locked);
            EXPECT_EQ(view->mainSprite->texture, sprites[static_cast<size_t>(tile->textureKey)]);
            ++views;
        }
    }
    EXPECT_EQ(views, 192u);
    EXPECT_EQ(controller->FlatTileMap().size(), 192u);
    ExpectFreeListMatchesBoard();
    // The tray sits centred under the map, offsetToBagged tile heights below its lower edge.
    RectF rect = board.GetRect();
    // The 0.64 in the height check is half a tile of 1.28. With an offsetToBagged of 2, for
    // example, the tray would sit at rect.y - 2.56 + 0.64, which is 1.92 below the map's lower
    // edge.
    EXPECT_FLOAT_EQ(controller->bagged->localPosition.x, rect.x + rect.width / 2);
    EXPECT_FLOAT_EQ(controller->bagged->localPosition.y,
                    rect.y - 1.28f * static_cast<float>(controller->offsetToBagged) + 0.64f);
}

TEST_F(BoardViewTest, EveryShippedLevelShowsWholeOnOneController) {
    Util::Seed(9);
    int levels = 0;
    // The walk also yields directories. A world folder is dropped because its own parent is
    // "data", and levels.json because it is not a board. rfind with position 0 tests whether the
    // folder name starts with "world_".
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(TESSERA_SOURCE_DIR) + "/resources/data")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().parent_path().filename().string().rfind("world_", 0) != 0 || name == "levels.json")
            continue;
        const std::string level =
            entry.path().parent_path().filename().string() + "/" + entry.path().stem().string();
        SCOPED_TRACE(level);
        // Show overwrites the fixture's board, which the controller still points to from the round
        // before. Cleaning first makes it let go of the old tiles while they still exist.
        controller->Clean();
        Show(ShippedLevel(level, 20));
        EXPECT_EQ(static_cast<int>(controller->FlatTileMap().size()), board.totalTile);
        ExpectFreeListMatchesBoard();
        ++levels;
    }
    // Without this floor the test would pass on an empty or misplaced data folder, since the loop
    // body would not run at all.
    EXPECT_GE(levels, 200);
    EXPECT_FALSE(engine::Log::Contains("NO LAYER VIEW"));
}

TEST_F(BoardViewTest, PlacedContentFillsTheGivenWidthAndTapsStillHit) {
    Show(Row("abcabc"));
    // The height of 100 is far more than the content needs, so the width of 5 alone decides the
    // scale. The second placement turns this round, with a width of 100 and a height of 2.
    controller->PlaceContent({1, -2}, 5, 100);
    engine::Node* node = controller->GetNode();
    RectF content = controller->ContentRect();
    // ContentRect is in the controller node's own space, so both edges go through TransformPoint
    // before they are measured in world units.
    const Vector2 left = node->TransformPoint({content.x, content.y + content.height / 2});
    const Vector2 right = node->TransformPoint({content.x + content.width, content.y + content.height / 2});
    EXPECT_NEAR(right.x - left.x, 5, 1e-4);
    EXPECT_NEAR((left.x + right.x) / 2, 1, 1e-4);
    const Vector2 tapped = View(0, 0, 4)->GetNode()->WorldPosition();
    // The search takes a point in the controller's space. A world position has to be taken back
    // through the node's scale and offset first, or the tap would miss as soon as the content is
    // placed.
    EXPECT_EQ(controller->SearchUnlockedTileAt(node->InverseTransformPoint(tapped)), View(0, 0, 4));
    // A short box wins over the width.
    controller->PlaceContent({0, 0}, 100, 2);
    EXPECT_NEAR(node->localScale.y * content.height, 2, 1e-4);
}

// The top tile at row 2, column 1 covers columns 1 and 2, and the bottom one covers columns 0 and
// 1. They share only column 1, but that is enough to lock the whole bottom tile.
TEST_F(BoardViewTest, TapFindsTheTopFreeTileUnderThePoint) {
    // A top tile over the right half of a bottom one, and a free tile at the grid's left edge.
    Show(MakeBoard({{{2, 0}, {4, 26}}, {{2, 1}}}, {"ab", "c"}));
    auto centre = [](int row, int column) {
        Vector2F c = CellUtil::TileCentre(row, column);
        return Vector2{c.x, c.y};
    };
    EXPECT_EQ(controller->SearchUnlockedTileAt(centre(2, 1)), View(1, 2, 1));
    // The bottom tile's own left column is still under nothing, but the tile is locked.
    EXPECT_EQ(controller->SearchUnlockedTileAt(centre(2, 0) - Vector2{0.3f, 0}), nullptr);
    // Taking the cover away frees the tile below, so the same point that found nothing a moment
    // ago now finds it.
    Pick(1, 2, 1);
    EXPECT_EQ(controller->SearchUnlockedTileAt(centre(2, 0) - Vector2{0.3f, 0}), View(0, 2, 0));
    // Column 28 of row 2 is off the grid, not the first cell of row 3 (under the free tile).
    const Vector2 offRight{0.64f * 28 - 8.96f + 0.32f, 8.96f - 0.64f * 2 - 0.32f};
    // The x works out as 17.92 - 8.96 + 0.32 = 9.28, half a cell past the right edge at 8.96.
    // Without a column check the cell index would be 2 * 28 + 28 = 84, which is row 3, column 0,
    // and the tap would hit the free tile there.
    EXPECT_EQ(controller->SearchUnlockedTileAt(offRight), nullptr);
    EXPECT_EQ(controller->SearchUnlockedTileAt(centre(4, 26)), View(0, 4, 26));
}

TEST_F(BoardViewTest, MissingPictureShowsTheBareFaceAndLogsOnce) {
    // The gap must be in place before Show, which hands the sprites to the controller. Picture 1
    // is 'b', so three tiles of the row lack their picture, yet one log line is expected for all
    // of them.
    sprites[1] = nullptr;
    Show(Row("abbbaa"));
    RTTileDataSource* bare = View(0, 0, 2);
    EXPECT_FALSE(bare->mainSprite->GetNode()->ActiveSelf());
    EXPECT_TRUE(View(0, 0, 0)->mainSprite->GetNode()->ActiveSelf());
    auto history = engine::Log::History();
    EXPECT_EQ(std::count_if(history.begin(), history.end(),
                            [](const std::string& l) { return l.find("NO PICTURE") != std::string::npos; }),
              1);
    // Still playable: a bare tile goes to the tray and clears like any other.
    for (int column : {2, 4, 6}) Pick(0, 0, column);
    engine.StepSeconds(0.6);
    EXPECT_EQ(TrayLetters(), "");
    EXPECT_TRUE(tray->IsEmpty());
}

// The second 'a' belongs beside the first, so it takes slot 1 and 'b' has to slide from slot 1 to
// slot 2 while the new tile is in the air.
TEST_F(BoardViewTest, ArrivalMakesRoomThenFliesIntoItsSlot) {
    Show(Row("abaccc"));
    Pick(0, 0, 0);
    Pick(0, 0, 2);
    engine.StepSeconds(0.5);
    RTTileDataSource* b = View(0, 0, 2);
    EXPECT_FLOAT_EQ(X(b), SlotWorld(1).x);

    RTTileDataSource* a2 = View(0, 0, 4);
    Pick(0, 0, 4);
    // The record is final at once; only the motion follows.
    EXPECT_EQ(TrayLetters(), "aab");
    // The tray keeps two orders. The letters come from arrayTiles, which groups equal pictures,
    // while arrayTileDataSource is in pick order, so the newest tile is at its back although it
    // sits in the middle slot.
    EXPECT_EQ(tray->arrayTileDataSource.back(), a2);
    EXPECT_EQ(a2->mainSprite->SortingLayerName(), "TOP_MOST");
    // This is about halfway through the 0.15 s slide, so 'b' must be clearly between two slots.
    // The next step passes 0.15 s, and the last one passes the 0.18 s flight.
    engine.StepSeconds(0.08);
    EXPECT_GT(X(b), SlotWorld(1).x + 0.1f);
    EXPECT_LT(X(b), SlotWorld(2).x - 0.1f);
    EXPECT_NE(a2->GetNode()->WorldPosition(), SlotWorld(1));
    engine.StepSeconds(0.08);
    EXPECT_FLOAT_EQ(X(b), SlotWorld(2).x) << "slid over 0.15 s";
    engine.StepSeconds(0.05);
    EXPECT_EQ(a2->GetNode()->WorldPosition(), SlotWorld(1)) << "a short flight takes 0.18 s";
    EXPECT_FALSE(controller->IsAnimating());
}

// The first seven pictures all differ, so no three can clear and the tray fills on the seventh
// pick. The last tile is a second 'a', which would not make a three either.
TEST_F(BoardViewTest, SeventhTileWithoutAThreeFillsTheLastSlotAndAnEighthIsRefused) {
    Show(Row("abcdefga"));
    // The pick answers what the board made of it; the view only shows that.
    for (int i = 0; i < 6; ++i) {
        const RTTileMove move = controller->OnUserClickOnTile(View(0, 0, i * 2));
        ASSERT_TRUE(move);
        EXPECT_FALSE(move.placement.trayFull);
    }
    const RTTileMove last = controller->OnUserClickOnTile(View(0, 0, 12));
    ASSERT_TRUE(last);
    EXPECT_TRUE(last.placement.trayFull);
    engine.StepSeconds(0.5);
    EXPECT_EQ(View(0, 0, 12)->GetNode()->WorldPosition(), SlotWorld(6));
    EXPECT_EQ(tray->GetFreeSpace(), 0);
    // A full tray takes nothing more: nothing moves, nothing is counted.
    const RTTileMove refused = controller->OnUserClickOnTile(View(0, 0, 14));
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.placement.refusal, RTBaggedPlacement::Refusal::TrayFull);
    EXPECT_EQ(tray->GetFreeSpace(), 0);
    EXPECT_EQ(board.FlatTileMap().size(), 1u);
}

// A view forgets the board it cleaned away: the board may be freed next, and whoever asks the
// view for its board (the keyboard's focus) must not reach it.
TEST_F(BoardViewTest, CleanForgetsTheBoardAndCountsAGeneration) {
    Show(Row("abc"));
    // This local hides the fixture's map of the same name, so View cannot be told apart from it by
    // name here; it holds the generation number to compare after the clean.
    const uint64_t shown = controller->Generation();
    EXPECT_EQ(controller->rtTileMap, &board);
    controller->Clean();
    // The queries that follow run with no board at all. They must answer with a zero width and
    // null instead of going through the old pointer.
    EXPECT_EQ(controller->rtTileMap, nullptr);
    EXPECT_EQ(controller->ContentRect().width, 0);
    EXPECT_EQ(controller->SearchUnlockedTileAt(0), nullptr);
    EXPECT_GT(controller->Generation(), shown);
}

TEST_F(BoardViewTest, ThirdArrivalClearsThreeAndTheGapCloses) {
    Show(Row("abaaccc"));
    for (int column : {0, 2, 4}) Pick(0, 0, column);
    engine.StepSeconds(0.5);
    ASSERT_EQ(TrayLetters(), "aab");
    RTTileDataSource* b = View(0, 0, 2);
    // Node references are used because these nodes are destroyed while the test still watches
    // them. A reference then gives null or a node marked as destroyed, where a plain pointer would
    // dangle.
    std::vector<engine::NodeRef> three{View(0, 0, 0)->GetNode()->Ref(), View(0, 0, 4)->GetNode()->Ref(),
                                       View(0, 0, 6)->GetNode()->Ref()};
    Pick(0, 0, 6);
    EXPECT_EQ(TrayLetters(), "b");
    EXPECT_EQ(tray->arrayTileDataSource, (std::vector<RTTileDataSource*>{b}));
    // The third 'a' clears in the model at once, but on screen it still needs slot 2. So 'b' first
    // slides right to slot 3 and comes back to slot 0 only after the three are gone.
    engine.StepSeconds(0.17);
    EXPECT_FLOAT_EQ(X(b), SlotWorld(3).x) << "b made room first";
    for (const auto& ref : three) EXPECT_TRUE(ref.Get() != nullptr && !ref.Get()->IsDestroyed());
    // About 0.27 s have passed since the pick. The flight landed near 0.18 s and the clear takes
    // 0.1 s more, so the tiles are caught near the end of their shrink but still exist.
    engine.StepSeconds(0.1);
    EXPECT_LT(three[2]->localScale.x, 1.0f) << "the three shrink once the flight lands";
    engine.StepSeconds(0.25);
    for (const auto& ref : three) EXPECT_TRUE(ref.Get() == nullptr || ref.Get()->IsDestroyed());
    EXPECT_FLOAT_EQ(X(b), SlotWorld(0).x);
    EXPECT_FALSE(controller->IsAnimating());
    ExpectFreeListMatchesBoard();
}

// The pop of a three on the simulated clock, with full and with reduced motion: the tray keeps the
// times the game relies on (the flight, the three gone 0.1 s after it lands, the gap closed 0.15 s
// after), the match's moment comes as the last tile lands, and only full motion swells the tiles
// and throws stars, which outlive the tiles without holding anything up.
TEST_F(BoardViewTest, AThreePopsOnTheTraysOwnClock) {
    constexpr double FRAME = 1.0 / 60;
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        if (reduced) engine::Settings::SetInt(engine::Motion::PREF_REDUCED_MOTION, 1);
        // The first round's board goes before its record is replaced.
        controller->Clean();
        Show(Row("abaaccc"));
        for (int column : {0, 2, 4}) Pick(0, 0, column);
        engine.StepSeconds(0.5);
        RTTileDataSource* b = View(0, 0, 2);
        std::vector<engine::NodeRef> three{View(0, 0, 0)->GetNode()->Ref(), View(0, 0, 4)->GetNode()->Ref(),
                                           View(0, 0, 6)->GetNode()->Ref()};
        int pops = 0;
        double popAt = -1;
        // The callback captures locals of this round by reference. It is set back to null at the
        // end of the round, before those locals go out of scope.
        tray->onMatchPop = [&] {
            ++pops;
            popAt = engine::Time::time();
        };
        // This flight is a near one; reduced motion caps every move at its short slide.
        const double flight = reduced ? engine::Motion::SLIDE_SECONDS : 0.18;
        const double start = engine::Time::time();
        Pick(0, 0, 6);
        float largest = 0;
        // Minus one means not seen yet. Each time is stored on the first frame its condition holds
        // and then left alone, so the later checks compare first moments.
        double goneAt = -1, closedAt = -1, stillAt = -1, starsGoneAt = -1;
        size_t mostStars = 0;
        while (engine::Time::time() - start < 1.2) {
            engine.Step();
            const double t = engine::Time::time();
            bool anyLeft = false;
            for (const auto& ref : three) {
                engine::Node* n = ref.Get();
                if (n == nullptr || n->IsDestroyed()) continue;
                anyLeft = true;
                largest = std::max(largest, n->localScale.x);
            }
            if (!anyLeft && goneAt < 0) goneAt = t;
            // An exact match is enough because 'b' starts in slot 2 and moves right to slot 3
            // before it heads for slot 0, so it cannot pass the target early.
            if (closedAt < 0 && X(b) == SlotWorld(0).x) closedAt = t;
            if (popAt >= 0 && stillAt < 0 && !controller->IsAnimating()) stillAt = t;
            // The star node is looked up by name on each frame since it exists only for a while
            // after the pop. With reduced motion it may be missing throughout, which leaves
            // mostStars at zero.
            engine::Node* pop = tray->GetNode()->FindChild("MatchPop");
            auto* stars = pop ? pop->GetComponent<engine::ParticleEmitter>() : nullptr;
            if (stars) mostStars = std::max(mostStars, stars->Particles().size());
            if (popAt >= 0 && starsGoneAt < 0 && (pop == nullptr || pop->IsDestroyed())) starsGoneAt = t;
        }
        ASSERT_EQ(pops, 1);
        // Events are seen only when a frame ends, so a moment can be read up to a frame late at
        // either end of an interval. That is why the tolerance is two frames.
        EXPECT_NEAR(popAt - start, flight, 2 * FRAME) << "the match comes as the last tile lands";
        EXPECT_NEAR(goneAt - popAt, RTBaggedDataSource::CLEAR_TIME, 2 * FRAME);
        EXPECT_NEAR(RTBaggedDataSource::CLEAR_TIME, 0.1f, 1e-6);
        EXPECT_NEAR(closedAt - popAt, 0.15, 2 * FRAME) << "the gap closes as it always did";
        EXPECT_LE(stillAt - popAt, 0.15 + 2 * FRAME) << "nothing waits for the stars";
        if (reduced) {
            EXPECT_LE(largest, 1.0f) << "no swell";
            EXPECT_EQ(mostStars, 0u) << "no stars";
        } else {
            // The swell is sampled once per frame, and its peak may fall between two samples. The
            // margin of 0.03 allows for that.
            EXPECT_NEAR(largest, RTTileDataSource::POP_SCALE, 0.03f) << "a swell before the shrink";
            EXPECT_GE(mostStars, 10u);
            EXPECT_GT(starsGoneAt, goneAt) << "the stars outlive the tiles";
            EXPECT_LE(starsGoneAt - popAt, engine::ParticlePresets::MATCH_POP_SECONDS + 2 * FRAME);
        }
        ExpectFreeListMatchesBoard();
        tray->onMatchPop = nullptr;
        // The setting is shared beyond this fixture, so it is removed again to keep later tests on
        // full motion.
        engine::Settings::DeleteKey(engine::Motion::PREF_REDUCED_MOTION);
    }
}

TEST_F(BoardViewTest, QuickTapsNeverPickTwiceNorLoseATile) {
    Show(Row("abacbc"));
    RTTileDataSource* a = View(0, 0, 0);
    controller->OnUserClickOnTile(a);
    // The first call has already moved the tile into the tray's record, so the second tap on the
    // same view must change nothing, even though the tile has barely left its place.
    controller->OnUserClickOnTile(a);
    EXPECT_EQ(TrayLetters(), "a");
    // A second pick lands while the first still flies: both find their slots.
    engine.Step(3);
    Pick(0, 0, 2);
    engine.Step(2);
    RTTileDataSource* a2 = View(0, 0, 4);
    controller->OnUserClickOnTile(a2);
    engine.StepSeconds(0.5);
    EXPECT_EQ(TrayLetters(), "aab");
    EXPECT_EQ(a->GetNode()->WorldPosition(), SlotWorld(0));
    EXPECT_EQ(a2->GetNode()->WorldPosition(), SlotWorld(1));
    EXPECT_EQ(View(0, 0, 2)->GetNode()->WorldPosition(), SlotWorld(2));

    // An undo in the very frame of the pick sends the tile home before it ever leaves.
    RTTileDataSource* c = View(0, 0, 6);
    // This tile was picked last, so the undo takes it and not the second 'a'. The tray's record
    // returns to "aab" as if the pick had not happened.
    controller->OnUserClickOnTile(c);
    bool home = false;
    controller->UndoOneTile([&](bool ok) { home = ok; });
    engine.StepSeconds(0.5);
    EXPECT_TRUE(home);
    Vector3F place = RTLayer::GetTilePosition(*c->tileData);
    EXPECT_EQ(c->GetNode()->localPosition, (Vector2{place.x, place.y}));
    EXPECT_EQ(TrayLetters(), "aab");

    // A tap on a tile flying home from an undo lands it and picks it again; the undo reports once.
    int calls = 0;
    controller->UndoOneTile([&](bool ok) {
        EXPECT_TRUE(ok);
        ++calls;
    });
    EXPECT_EQ(TrayLetters(), "ab");
    ExpectFreeListMatchesBoard();
    engine.Step(2);
    // The tile is two frames into its flight home. The tap has to finish that undo first, which is
    // why its callback has already run by the next line, and then pick the tile afresh. The check
    // after the half second makes sure the replaced flight does not report again.
    controller->OnUserClickOnTile(a2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TrayLetters(), "aab");
    engine.StepSeconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a2->GetNode()->WorldPosition(), SlotWorld(1));
    ExpectFreeListMatchesBoard();
}

TEST_F(BoardViewTest, UndoFliesHomeLocksWhatItCoversAndClosesTheTray) {
    // Two bottom tiles under one top tile, plus tiles for the tray.
    Show(MakeBoard({{{4, 0}, {4, 2}, {0, 8}, {0, 10}}, {{4, 1}}}, {"xycd", "b"}));
    Pick(0, 0, 8);   // c
    Pick(1, 4, 1);   // b, frees both below
    Pick(0, 0, 10);  // d
    engine.StepSeconds(0.5);
    ASSERT_EQ(TrayLetters(), "cbd");
    RTTileDataSource* b = View(1, 4, 1);
    // Undo takes d, the last in; then b, from the middle of the tray.
    controller->UndoOneTile(nullptr);
    engine.StepSeconds(0.5);
    RTTileDataSource* d = View(0, 0, 10);
    // Puts the tile back so that the next undos start from a full "cbd". Only one frame passes
    // before the first of them, so it turns round a tile that is still on its way to the tray.
    controller->ForceMoveTileToBagged(d);
    ASSERT_EQ(TrayLetters(), "cbd");
    engine.Step();
    controller->UndoOneTile(nullptr);
    ASSERT_EQ(TrayLetters(), "cb");
    // The tile before is still flying home when this undo starts. Each undo works on the record
    // the previous one left, so two can overlap in motion without taking the same tile.
    controller->UndoOneTile([](bool) {});
    EXPECT_EQ(TrayLetters(), "c") << "model first";
    EXPECT_TRUE(View(0, 4, 0)->tileData->locked);
    EXPECT_TRUE(View(0, 4, 2)->tileData->locked);
    ExpectFreeListMatchesBoard();

    RTTileDataSource* x = View(0, 4, 0);
    // The overlay is switched on at once, while its full opacity is checked only after the motion
    // has had time to finish.
    EXPECT_TRUE(x->overlaySprite->GetNode()->ActiveSelf());
    engine.StepSeconds(0.5);
    Vector3F home = RTLayer::GetTilePosition(*b->tileData);
    EXPECT_EQ(b->GetNode()->localPosition, (Vector2{home.x, home.y}));
    // During its stay in the tray the tile was drawn on the top sorting layer. Coming home must
    // restore the parent node, the layer's sorting name and the cell lookup, or the tile would be
    // drawn or found wrongly afterwards.
    EXPECT_EQ(b->GetNode()->Parent(), controller->SearchLayerWithIndex(1)->GetNode());
    EXPECT_EQ(b->mainSprite->SortingLayerName(), "Layer1");
    // Found again through any of its four cells, as before the pick.
    for (int32_t cell : b->tileData->GetCellIndex())
        EXPECT_EQ(controller->SearchLayerWithIndex(1)->SearchTileDataSource(cell), b);
    EXPECT_FLOAT_EQ(x->overlaySprite->color.a, RTTileDataSource::LOCKED_ALPHA);
    ExpectFreeListMatchesBoard();

    // Undo with nothing in the tray answers false at once.
    controller->UndoOneTile(nullptr);
    engine.StepSeconds(0.5);
    int answers = 0;
    controller->UndoOneTile([&](bool ok) {
        EXPECT_FALSE(ok);
        ++answers;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(engine::Log::Contains("Oops... Please Handle Allow Undo In Game Controller"));
}

TEST_F(BoardViewTest, UndoFromTheMiddleOfTheTraySlidesTheRestLeft) {
    Show(Row("acabbc"));
    Pick(0, 0, 0);
    Pick(0, 0, 2);
    engine.StepSeconds(0.5);
    Pick(0, 0, 4);
    engine.StepSeconds(0.5);
    ASSERT_EQ(TrayLetters(), "aac");
    RTTileDataSource* c = View(0, 0, 2);
    RTTileDataSource* last = View(0, 0, 4);
    // The last tile is the last one picked, not the rightmost one. The second 'a' arrived after
    // 'c' but sits in slot 1, so undoing it leaves a gap that 'c' has to close.
    ASSERT_EQ(tray->GetLastTile(), last);
    bool landed = false;
    controller->UndoOneTile([&](bool ok) { landed = ok; });
    EXPECT_EQ(TrayLetters(), "ac");
    engine.StepSeconds(0.03);
    EXPECT_LT(X(c), SlotWorld(2).x);
    EXPECT_GT(X(c), SlotWorld(1).x);
    engine.StepSeconds(0.03);
    EXPECT_FLOAT_EQ(X(c), SlotWorld(1).x) << "slid one slot over 0.05 s";
    // About 0.06 s have passed: the tray has closed its gap, but the tile is still flying. The
    // callback belongs to the landing and not to the change in the record.
    EXPECT_FALSE(landed);
    engine.StepSeconds(0.2);
    EXPECT_TRUE(landed);
    ExpectFreeListMatchesBoard();
}

TEST_F(BoardViewTest, ClickTilesPicksEveryFifteenHundredthsAndCallsBackOnce) {
    Show(Row("aaabbb"));
    std::vector<RTTileDataSource*> plan{View(0, 0, 0), View(0, 0, 2), View(0, 0, 4)};
    int calls = 0;
    int calledAtFrame = -1;
    controller->ClickTiles(plan, [&] {
        ++calls;
        calledAtFrame = static_cast<int>(engine::Time::frameCount());
    });
    const int start = static_cast<int>(engine::Time::frameCount());
    EXPECT_EQ(board.baggedTiles.arrayTiles.size(), 1u) << "first pick at once";
    // 0.15 s is 9 frames at 60 a second: the second pick on frame 9, the third on frame 18.
    engine.Step(8);
    EXPECT_EQ(board.baggedTiles.arrayTiles.size(), 1u);
    engine.Step();
    EXPECT_EQ(board.baggedTiles.arrayTiles.size(), 2u);
    engine.Step(9);
    // The third pick clears the three in the model on that same frame, although the tiles are
    // still to be seen flying and shrinking.
    EXPECT_TRUE(board.baggedTiles.arrayTiles.empty()) << "the third cleared";
    engine.StepSeconds(0.5);
    // The callback comes 15 frames, or 0.25 s, after the third pick on frame 18, which makes frame
    // 33. The empty plan below makes no call at all, so the count stays at one.
    EXPECT_EQ(calls, 1);
    // 0.55 s: frame 33.
    EXPECT_EQ(calledAtFrame - start, 33);
    controller->ClickTiles({}, [&] { ++calls; });
    engine.StepSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(BoardViewTest, HintPlanIsMadeOfLiveViewsAndLeavesTheFreeListSorted) {
    // The 'c' lies exactly over one of the three 'b' tiles, so only two of them are free. The plan
    // therefore has four picks, with 'c' first to uncover the third 'b'.
    Show(MakeBoard({{{4, 0}, {0, 8}, {0, 10}}, {{4, 0}}}, {"bbb", "c"}));
    auto plan = controller->HintAvailable();
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[0], View(1, 4, 0));
    EXPECT_TRUE(std::is_sorted(controller->arrayUnlockedTiles.begin(), controller->arrayUnlockedTiles.end(),
                               RTTileDataSourceComparer()));
    // This search finds no three because it needs all of them free now, unlike the hint, which may
    // open up a tile on the way.
    EXPECT_FALSE(controller->CollectThreeMatchTiles().has_value());
    controller->ClickTiles(plan, nullptr);
    engine.StepSeconds(1.2);
    EXPECT_EQ(TrayLetters(), "c");
    EXPECT_TRUE(board.FlatTileMap().empty());
}

TEST_F(BoardViewTest, ShuffleMovesOnlyPicturesAndCallsBackOnce) {
    Util::Seed(3);
    Show(ShippedLevel("world_7/14", 20));
    // Six in the tray, none of them a three.
    for (int i = 0; i < 6; ++i) {
        RTTileDataSource* pick = nullptr;
        for (auto* view : controller->arrayUnlockedTiles) {
            // CheckMatch tells whether picking this picture would complete a three. Such tiles are
            // passed over, since a clear would shrink the tray and it would not reach six.
            if (!controller->Play()->CheckMatch(view->tileData->textureKey)) {
                pick = view;
                break;
            }
        }
        ASSERT_NE(pick, nullptr);
        controller->OnUserClickOnTile(pick);
        engine.StepSeconds(0.2);
    }
    engine.StepSeconds(0.5);
    // Positions are recorded once the picks have settled. The six tray tiles are not among them,
    // so the later comparison covers only tiles that stayed on the board throughout.
    std::vector<std::pair<RTTileDataSource*, Vector2>> places;
    for (auto* view : controller->FlatTileMap()) places.emplace_back(view, view->GetNode()->localPosition);
    int calls = 0;
    controller->ShuffleTiles(sprites, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "runs over frames";
    engine.StepSeconds(0.5);
    EXPECT_EQ(calls, 1);
    // Starting from six tiles, the shuffle sends two back to the board. The four that remain must
    // sit in slots 0 to 3 without a gap.
    EXPECT_EQ(board.baggedTiles.arrayTiles.size(), 4u);
    EXPECT_EQ(tray->arrayTileDataSource.size(), 4u);
    for (size_t i = 0; i < board.baggedTiles.arrayTiles.size(); ++i)
        EXPECT_EQ(tray->SearchTile(*board.baggedTiles.arrayTiles[i])->GetNode()->WorldPosition(),
                  SlotWorld(static_cast<int>(i)));
    for (const auto& [view, place] : places) EXPECT_EQ(view->GetNode()->localPosition, place);
    // A shuffle rewrites the textureKey of tiles, so each view has to swap its sprite to follow,
    // or the player would see one picture and match another.
    for (auto* view : controller->FlatTileMap())
        EXPECT_EQ(view->mainSprite->texture, sprites[static_cast<size_t>(view->tileData->textureKey)]);
    ExpectFreeListMatchesBoard();
    // The level has 198 tiles, and with four in the tray the rest must all be on the board, so the
    // shuffle has neither lost nor doubled a tile.
    EXPECT_EQ(controller->FlatTileMap().size() + 4, 198u);
}

TEST_F(BoardViewTest, SavedTrayShowsInItsSlotsAndUndoesInPickOrder) {
    std::string error;
    auto saved = RTTileMap::FromJsonText(ReadText(Fixture("saved_board.json")), &error);
    ASSERT_TRUE(saved) << error;
    Show(std::move(*saved));
    ASSERT_EQ(tray->arrayTileDataSource.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        RTTileDataSource* view = tray->SearchTile(*board.baggedTiles.arrayTiles[i]);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetNode()->WorldPosition(), SlotWorld(static_cast<int>(i)));
        EXPECT_EQ(view->mainSprite->SortingLayerName(), "TOP_MOST");
        // Slots follow arrayTiles, which the loop uses for positions, but the view list follows
        // the pick order in arrayFILOTiles. Undo depends on the second order, so loading a save
        // has to restore both.
        EXPECT_EQ(tray->arrayTileDataSource[i]->tileData, board.baggedTiles.arrayFILOTiles[i]);
    }
    // Picked in the order (layer 1, cell 1), (layer 2, cell 5), (layer 0, cell 0).
    std::vector<std::pair<int, int>> back;
    for (int i = 0; i < 3; ++i) {
        RTTileDataSource* last = tray->GetLastTile();
        // The place is read before the undo, while this tile is still the newest in the tray. The
        // expected list is the pick order reversed.
        back.emplace_back(last->tileData->layerIndex, last->tileData->cellIndex);
        controller->UndoOneTile(nullptr);
        engine.StepSeconds(0.3);
    }
    EXPECT_EQ(back, (std::vector<std::pair<int, int>>{{0, 0}, {2, 5}, {1, 1}}));
    ExpectFreeListMatchesBoard();
}

TEST_F(BoardViewTest, CleanDestroysEveryTileObjectWhereverItIs) {
    Show(Row("abcabc"));
    Pick(0, 0, 0);
    engine.StepSeconds(0.5);
    Pick(0, 0, 2);  // still flying when the board goes
    engine.Step(2);
    // Four tiles are on the board and two in the tray's list, one of them in mid-flight, which
    // gives the six expected below. References are taken now because the views cannot be asked
    // once they are gone.
    std::vector<engine::NodeRef> all;
    for (auto* view : controller->FlatTileMap()) all.push_back(view->GetNode()->Ref());
    for (auto* view : tray->arrayTileDataSource) all.push_back(view->GetNode()->Ref());
    ASSERT_EQ(all.size(), 6u);
    controller->Clean();
    // Destroyed nodes are expected to be gone after one further frame, so the references are
    // checked only after this step.
    engine.Step();
    for (const auto& ref : all) EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(board.arrayLayers.empty());
    EXPECT_TRUE(controller->arrayUnlockedTiles.empty());
    EXPECT_FALSE(controller->IsAnimating());
    // And the next board shows on the same controller.
    Show(Row("aaa"));
    EXPECT_EQ(controller->arrayUnlockedTiles.size(), 3u);
}

TEST(BaggedButtonTest, BadgeKeepsItsRoundSizeUntilTheTextNeedsMore) {
    engine::TestEngine engine;
    engine::Node* canvas = engine::UiBuilder::AddCanvas(engine.Root());
    engine::Node* badge = engine::UiBuilder::AddPanel(canvas, "Badge", {0.5f, 0.5f}, {0, 0}, {64, 56});
    engine::Label* label =
        engine::UiBuilder::AddLabel(badge, "Number", "3", "fonts/Quicksand-Bold", 40,
                                    engine::Color(1, 1, 1, 1), {0.5f, 0.5f}, {0, 0}, {32, 56});
    // The label is 32 wide inside a badge of 64, which leaves 32 for the margins. The badge keeps
    // its round size while the text fits in the label, and otherwise becomes the text's width plus
    // 32: a text 50 wide would give 82.
    auto* button = badge->AddComponent<BaggedButton>();
    button->lbNumber = label;
    button->baggedRect = badge->GetComponent<engine::RectTransform>();
    button->minWidth = 64;
    auto* labelRect = label->GetNode()->GetComponent<engine::RectTransform>();

    button->SetText("+");
    EXPECT_EQ(label->text, "+");
    EXPECT_FLOAT_EQ(labelRect->Width(), 32);
    EXPECT_FLOAT_EQ(button->baggedRect->Width(), 64);
    EXPECT_FLOAT_EQ(button->baggedRect->Height(), 56);

    const std::string wide = "1234";
    const float needed = label->PreferredSize(wide).x;
    // A text that still fitted in the label would leave the badge at 64, and the growth checks
    // below would then prove nothing.
    ASSERT_GT(needed + 32, 64) << "the test needs a text wider than the round badge";
    button->SetText(wide);
    EXPECT_FLOAT_EQ(labelRect->Width(), needed);
    EXPECT_FLOAT_EQ(button->baggedRect->Width(), needed + 32);
}
