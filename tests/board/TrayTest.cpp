/*
 * Checks the tray on its own, with no board behind it: tiles are made by hand, put in as arrivals,
 * and the slots are read back as letters. A tray keeps two lists of the same tile objects,
 * arrayTiles in slot order with like pictures side by side and arrayFILOTiles in order of arrival.
 * Much of what is tested is that the two lists stay in step through placing, clearing, undoing,
 * cloning and saving.
 */
#include <gtest/gtest.h>

#include "board/RTBaggedTiles.h"
#include "tests/board/BoardFixtures.h"

using namespace boardtest;

namespace {
// The letter becomes a picture number counted from 'a', so 'c' gives 2. The cell tells apart tiles
// that share a picture.
RTTilePtr NewTile(char key, int cell) {
    auto t = std::make_shared<RTTileData>();
    t->textureKey = key - 'a';
    t->layerIndex = 0;
    t->cellIndex = cell;
    return t;
}

// A tray filled by arrivals in the order of the letters, without clearing.
RTBaggedTiles TrayOf(const std::string& arrivals) {
    RTBaggedTiles tray = RTBaggedTiles::Empty();
    int cell = 0;
    // The cell grows before it is used, so arrivals get cells 2, 4, 6 and so on. The save test
    // below counts on these numbers.
    for (char k : arrivals) tray.AddTileToBagged(NewTile(k, cell += 2));
    return tray;
}
}  // namespace

// The reported slot is where the tile lands before a clear. In "abbc" the third b goes behind the
// other two, into slot 3, and only then do the three leave "ac".
TEST(RTBaggedTiles, PlayPlacementClearsTheArrivingThird) {
    struct Case {
        const char* tray;  // arrivals, which AddTileToBagged groups
        char arriving;
        const char* after;
        int slot;
        bool cleared;
    } cases[] = {
        {"abbc", 'b', "ac", 3, true}, {"abc", 'b', "abbc", 2, false}, {"", 'a', "a", 0, false},
        {"a", 'a', "aa", 1, false},   {"aab", 'a', "b", 2, true},     {"abcd", 'd', "abcdd", 4, false},
    };
    for (const auto& c : cases) {
        RTBaggedTiles tray = TrayOf(c.tray);
        auto arriving = NewTile(c.arriving, 100);
        RTBaggedPlacement result = tray.PlaceTileInPlay(arriving);
        EXPECT_TRUE(result.accepted);
        EXPECT_EQ(Letters(tray.arrayTiles), c.after) << c.tray << " + " << c.arriving;
        EXPECT_EQ(result.slot, c.slot) << c.tray;
        EXPECT_EQ(result.cleared, c.cleared) << c.tray;
        EXPECT_EQ(tray.arrayFILOTiles.size(), tray.arrayTiles.size()) << "the order list follows the slots";
        for (const auto& t : tray.arrayFILOTiles)
            EXPECT_NE(std::find(tray.arrayTiles.begin(), tray.arrayTiles.end(), t), tray.arrayTiles.end());
        if (c.cleared) {
            // Three tiles of the picture are gone but the list has two entries, so its size is not
            // the number removed.
            ASSERT_EQ(result.clearedTiles.size(), 2u);
            EXPECT_EQ(result.clearedTiles[0]->textureKey, c.arriving - 'a');
        }
    }
}

// The answer is true only for b, which has two in the tray; one a, no z and an empty tray all give
// false.
TEST(RTBaggedTiles, CompletesThreeAgreesWithThePlacement) {
    RTBaggedTiles tray = TrayOf("abbc");
    EXPECT_TRUE(tray.CompletesThree('b' - 'a'));
    EXPECT_FALSE(tray.CompletesThree('a' - 'a'));
    EXPECT_FALSE(tray.CompletesThree('z' - 'a'));
    EXPECT_FALSE(RTBaggedTiles::Empty().CompletesThree(0));
}

TEST(RTBaggedTiles, SeventhTileFillsTheTrayAndAnEighthIsRefused) {
    RTBaggedTiles tray = TrayOf("aabbcc");
    EXPECT_EQ(tray.GetFreeSpaces(), 1);
    RTBaggedPlacement seventh = tray.PlaceTileInPlay(NewTile('d', 100));
    EXPECT_TRUE(seventh.accepted);
    EXPECT_TRUE(seventh.trayFull);
    // This would be the third a, yet a tray with all seven slots taken refuses it instead of
    // clearing, and its contents stay as they were.
    RTBaggedPlacement eighth = tray.PlaceTileInPlay(NewTile('a', 102));
    EXPECT_FALSE(eighth.accepted);
    EXPECT_EQ(Letters(tray.arrayTiles), "aabbccd");
}

// A pair gives one letter, not two: "abbc" lists b as its pair, then c before a as singles.
TEST(RTBaggedTiles, PairsAndSinglesAreListedFromTheRight) {
    struct Case {
        const char* tray;
        const char* pairs;
        const char* singles;
    } cases[] = {
        {"aabb", "ba", ""}, {"abbc", "b", "ca"}, {"abb", "b", "a"},
        {"", "", ""},       {"a", "", "a"},      {"aab", "a", "b"},
    };
    for (const auto& c : cases) {
        RTBaggedTiles tray = TrayOf(c.tray);
        EXPECT_EQ(Letters(tray.GetArrayDoubleCard()), c.pairs) << c.tray;
        EXPECT_EQ(Letters(tray.GetKeySingleCard()), c.singles) << c.tray;
    }
}

TEST(RTBaggedTiles, UndoTakesTheLastArrivalWhereverItSits) {
    RTBaggedTiles tray = RTBaggedTiles::Empty();
    auto x = NewTile('a', 2), y = NewTile('b', 4), z = NewTile('a', 6);
    // The arrivals a, b, a are grouped as "aab", so the newest tile sits in slot 1 and the
    // rightmost slot holds an older one.
    for (const auto& t : {x, y, z}) tray.AddTileToBagged(t);
    EXPECT_EQ(Letters(tray.arrayTiles), "aab");
    EXPECT_EQ(tray.UndoLastTile(), z);
    EXPECT_EQ(tray.arrayTiles, (std::vector<RTTilePtr>{x, y}));
    EXPECT_EQ(tray.UndoLastTile(), y);
    EXPECT_EQ(tray.UndoLastTile(), x);
    // An empty tray answers with null, which is what ends the undo loops in the save test.
    EXPECT_EQ(tray.UndoLastTile(), nullptr);
    EXPECT_TRUE(tray.arrayTiles.empty());
}

TEST(RTBaggedTiles, CloneOwnsItsTilesAndKeepsTheOrder) {
    RTBaggedTiles tray = TrayOf("abac");
    RTBaggedTiles copy = tray.Clone();
    ASSERT_EQ(copy.arrayFILOTiles.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(copy.arrayFILOTiles[i], tray.arrayFILOTiles[i]);
        EXPECT_TRUE(copy.arrayFILOTiles[i]->SameTile(*tray.arrayFILOTiles[i]));
        // The copied order list must point at the copy's own slot tiles. Separate duplicates would
        // pass the two checks above but break an undo, which has to find its tile in the slots.
        EXPECT_NE(std::find(copy.arrayTiles.begin(), copy.arrayTiles.end(), copy.arrayFILOTiles[i]),
                  copy.arrayTiles.end());
    }
    copy.arrayTiles[0]->textureKey = 9;
    EXPECT_EQ(tray.arrayTiles[0]->textureKey, 0);
    copy.UndoLastTile();
    EXPECT_EQ(tray.arrayTiles.size(), 4u);
}

TEST(RTBaggedTiles, CloneAndRelinkDropOrderEntriesMissingFromTheSlots) {
    LogCapture log;
    RTBaggedTiles tray = TrayOf("ab");
    // This c is in the order list but in no slot. Clone leaves it out of the copy, and
    // RevalidateOnLoad then drops it from the tray itself; each logs its own line.
    tray.arrayFILOTiles.push_back(NewTile('c', 50));
    RTBaggedTiles copy = tray.Clone();
    EXPECT_EQ(copy.arrayFILOTiles.size(), 2u);
    tray.RevalidateOnLoad();
    EXPECT_EQ(tray.arrayFILOTiles.size(), 2u);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"ERROR HERE - SEARCH NO RESULT!!!",
                                        "ERROR HERE - SEARCH NO RESULT!!! - REVALIDATE BAGGED ONLOAD"}));
}

TEST(RTBaggedTiles, SavedTrayUndoesInTheSameOrderAfterRelinking) {
    RTBaggedTiles tray = TrayOf("abacb");
    std::string text = JsonRecord::ToJsonText(tray);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that also fixes the order of the saved fields.
    EXPECT_EQ(
        text.rfind(R"({"arrayTiles":[{"textureKey":0,"layerIndex":0,"row":0,"column":0,"cellIndex":2,)", 0),
        0u);
    RTBaggedTiles back = JsonRecord::Read<RTBaggedTiles>(nlohmann::ordered_json::parse(text));
    // JSON cannot say that two lists share an object, so the order list has to be tied to the slot
    // tiles again before any undo.
    back.RevalidateOnLoad();
    for (const auto& t : back.arrayFILOTiles)
        EXPECT_NE(std::find(back.arrayTiles.begin(), back.arrayTiles.end(), t), back.arrayTiles.end());
    std::vector<int> before, after;
    while (auto t = tray.UndoLastTile()) before.push_back(t->cellIndex);
    while (auto t = back.UndoLastTile()) after.push_back(t->cellIndex);
    EXPECT_EQ(after, before);
    EXPECT_EQ(after, (std::vector<int>{10, 8, 6, 4, 2}));
}
