/*
 * Runs the lab's board commands through Lab() and checks exit status, stdout and stderr, the parts
 * a script can rely on. Status 0 means done, 1 a negative answer (a map that fails the check, a
 * board without a win), 2 a refused input or argument, 3 a search that hit its limit. Boards
 * travel between commands as JSON text: what the board command prints is saved to a temp file,
 * which pick, plan or shuffle then reads. Where the fixtures hold no fitting position, a test
 * builds one in process and saves it the same way.
 */
#ifdef TESSERA_LAB

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "board/BoardSolver.h"
#include "board/RTBoardInPlay.h"
#include "tests/board/BoardFixtures.h"
#include "tests/board/CraftedBoards.h"
#include "tests/board/LabRun.h"

using namespace boardtest;

TEST(LabBoardCommands, CheckReportsPlayabilityWithTheExitStatus) {
    LabRun ok = Lab("check " + Quoted(Fixture("three_layers.json")));
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "{\"ok\":true}\n");

    // A bad map is an answer of this command, not a failure of it: status 1, with the errors as
    // JSON on stdout.
    LabRun broken = Lab("check " + Quoted(Fixture("broken_invariants.json")));
    EXPECT_EQ(broken.status, 1);
    auto j = nlohmann::ordered_json::parse(broken.out);
    EXPECT_FALSE(j["ok"].get<bool>());
    EXPECT_EQ(j["errors"].size(), 8u);

    // A number past a double's range is a bad map like any other, not a crash of the lab.
    for (const char* name : {"malformed.json", "huge_number.json"}) {
        LabRun malformed = Lab("check " + Quoted(Fixture(name)));
        EXPECT_EQ(malformed.status, 1) << name << ": " << malformed.err;
        // rfind from position 0 is a prefix test; the wording of the parse error is left open.
        EXPECT_TRUE(malformed.out.rfind("{\"ok\":false,\"errors\":[\"", 0) == 0) << malformed.out;
    }

    // A file that cannot be opened gives no verdict, so it is status 2 with the reason on stderr
    // and an empty stdout. Scripts can tell it from a bad map by the status alone.
    LabRun missing = Lab("check " + Quoted(Fixture("none.json")));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "tessera-lab check: " + Fixture("none.json") + ": cannot open file\n");
    EXPECT_TRUE(missing.out.empty());
}

TEST(LabBoardCommands, BoardDealsReproduciblyAndRefusesUnplayableMaps) {
    // The option may stand before or after the file; both orders must give the same deal for seed
    // 3.
    LabRun a = Lab("board " + Quoted(Fixture("three_layers.json")) + " --seed 3");
    LabRun b = Lab("board --seed 3 " + Quoted(Fixture("three_layers.json")));
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    std::string error;
    auto board = RTTileMap::FromJsonText(a.out, &error);
    ASSERT_TRUE(board) << error;
    // Without --sprites the deal draws from the map's own totalArt of 2, so the keys are 0 and 1.
    for (const auto& t : board->FlatTileMap()) {
        EXPECT_GE(t->textureKey, 0);
        EXPECT_LT(t->textureKey, 2);
    }

    // The tile set may be larger than the map's totalArt, here 40 against 2, but not smaller, and
    // it has an upper bound of 1024.
    LabRun wide = Lab("board " + Quoted(Fixture("three_layers.json")) + " --seed 3 --sprites 40");
    EXPECT_EQ(wide.status, 0);
    LabRun few = Lab("board " + Quoted(Fixture("three_layers.json")) + " --sprites 1");
    EXPECT_EQ(few.status, 2);
    EXPECT_NE(few.err.find("fewer than the map's totalArt 2"), std::string::npos) << few.err;
    LabRun huge = Lab("board " + Quoted(Fixture("three_layers.json")) + " --sprites 500000000");
    EXPECT_EQ(huge.status, 2);
    EXPECT_NE(huge.err.find("more than a tile set can hold (1024)"), std::string::npos) << huge.err;

    LabRun bad = Lab("board " + Quoted(Fixture("broken_invariants.json")));
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find(Fixture("broken_invariants.json") + ": not a playable map: "), std::string::npos)
        << bad.err;
    // A value that is no number and an unknown option are both argument errors.
    EXPECT_EQ(Lab("board " + Quoted(Fixture("three_layers.json")) + " --seed x").status, 2);
    EXPECT_EQ(Lab("board " + Quoted(Fixture("three_layers.json")) + " --colour 2").status, 2);
}

TEST(LabBoardCommands, PickUndoAndPlanWorkOnASavedBoard) {
    std::string saved = Quoted(Fixture("saved_board.json"));
    // Printed picks are [layer, cell] pairs.
    LabRun plan = Lab("plan " + saved);
    EXPECT_EQ(plan.status, 0) << plan.err;
    EXPECT_EQ(plan.out, "[[0,8]]\n");

    LabRun pick = Lab("pick " + saved + " 0 8");
    ASSERT_EQ(pick.status, 0) << pick.err;
    std::string error;
    auto picked = RTTileMap::FromJsonText(pick.out, &error);
    ASSERT_TRUE(picked) << error;
    EXPECT_EQ(Letters(picked->baggedTiles.arrayTiles), "a") << "the pair of b cleared with the picked b";

    // undo reads the fixture again, so it takes back the last pick of the save, not the one made
    // by the pick command above. What remains is the pick order of the earlier tiles.
    LabRun undo = Lab("undo " + saved);
    ASSERT_EQ(undo.status, 0);
    auto undone = RTTileMap::FromJsonText(undo.out, &error);
    ASSERT_TRUE(undone) << error;
    EXPECT_EQ(Ids(undone->baggedTiles.arrayFILOTiles), (std::vector<std::pair<int, int>>{{1, 1}, {2, 5}}));

    // The file counts as an argument too: with " 0" the command has the file and the layer, hence
    // 2 of the 3 it expects. The first two rows are well-formed numbers that name nothing on the
    // board.
    struct Refusal {
        const char* args;
        const char* message;
    } refusals[] = {
        {" 0 1", "tile 1 of layer 0 is not on the board"},
        {" 7 0", "the board has no layer 7"},
        {" 0", "expected 3 arguments, got 2"},
        {" 0 x", "CELL must be an integer, got \"x\""},
    };
    for (const auto& r : refusals) {
        LabRun run = Lab("pick " + saved + r.args);
        EXPECT_EQ(run.status, 2) << r.args;
        EXPECT_EQ(run.err, std::string("tessera-lab pick: ") + r.message + "\n");
    }
    LabRun malformed = Lab("plan " + Quoted(Fixture("malformed.json")));
    EXPECT_EQ(malformed.status, 2);
    EXPECT_NE(malformed.err.find(Fixture("malformed.json") + ": "), std::string::npos);
}

// The lab's plan is the game's hint: a look-ahead plan that would fill the tray on its way is
// passed over for one that keeps room, as the game does.
TEST(LabBoardCommands, PlanPassesOverAPlanThatFillsTheTray) {
    // Tray p p a b c; t t t free would fill it at the second t; the x at row 4 frees the third
    // p. The other a, b, c lie under two more x, so that every picture counts a multiple of three.
    RTTileMap board = MakeBoard({{{0, 0},
                                  {0, 2},
                                  {0, 4},
                                  {0, 8},
                                  {0, 10},
                                  {0, 12},
                                  {0, 14},
                                  {0, 16},
                                  {4, 0},
                                  {8, 0},
                                  {10, 0},
                                  {8, 2},
                                  {10, 2},
                                  {8, 4},
                                  {8, 6}},
                                 {{4, 0}, {9, 1}, {9, 5}}},
                                {"tttppabcpaabbcc", "xxx"});
    RTBoardInPlay play(board);
    for (int column : {8, 10, 12, 14, 16}) ASSERT_TRUE(play.PickTile(TileAt(board, 0, 0, column)));
    // The search makes trial picks on the board it is called on and may reorder tiles within a
    // layer, so it runs on a clone and the board saved below stays as played.
    RTTileMap copy = board.Clone();
    // Shows that the plain look-ahead does fall for the three t here; without this the lab's
    // answer below would prove nothing.
    EXPECT_FALSE(RTBoardInPlay::KeepsRoom(board, copy.SearchMatchAcceptTwoMoves())) << "the fault it mends";
    auto path = std::filesystem::temp_directory_path() / ("plan-lab-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(path);
        out << board.ToJsonText();
    }
    LabRun plan = Lab("plan " + Quoted(path.string()));
    std::filesystem::remove(path);
    EXPECT_EQ(plan.status, 0) << plan.err;
    // x (layer 1, cell 4 * 28) first, then the p it uncovers.
    EXPECT_EQ(plan.out, "[[1,112],[0,112]]\n");
}

TEST(LabBoardCommands, PickSaysWhyItRefused) {
    LabRun dealt = Lab("board " + Quoted(Fixture("three_layers.json")) + " --seed 1");
    ASSERT_EQ(dealt.status, 0);
    auto path =
        std::filesystem::temp_directory_path() / ("board-lab-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(path);
        out << dealt.out;
    }
    LabRun locked = Lab("pick " + Quoted(path.string()) + " 0 0");
    EXPECT_EQ(locked.status, 2);
    EXPECT_EQ(locked.err, "tessera-lab pick: tile 0 of layer 0 is locked: a tile of layer 1 covers it\n");
    // A fresh deal has an empty tray, so a plan must bring a whole three from the board. Exactly 3
    // picks means three alike were already free; a preparatory pick would make it 4 or more.
    LabRun plan = Lab("plan " + Quoted(path.string()) + " --seed 4");
    EXPECT_EQ(plan.status, 0);
    EXPECT_EQ(nlohmann::ordered_json::parse(plan.out).size(), 3u) << plan.out;

    // Seven in the tray, none three alike: a free tile is refused for the tray, not for itself.
    RTTileMap full = MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}}}, {"abcdd"});
    // The board's a b c d d and these seven make three of each picture. Cell 4 holds the third c:
    // it would complete a three, yet it is refused because no slot is left to put it in.
    for (char key : std::string("aabbccd")) {
        auto tile = std::make_shared<RTTileData>();
        tile->textureKey = key - 'a';
        tile->cellIndex = 10 * (key - 'a');
        full.baggedTiles.AddTileToBagged(tile);
    }
    {
        std::ofstream out(path);
        out << full.ToJsonText();
    }
    LabRun trayFull = Lab("pick " + Quoted(path.string()) + " 0 4");
    EXPECT_EQ(trayFull.status, 2);
    EXPECT_EQ(trayFull.err, "tessera-lab pick: the tray is full: tile 4 of layer 0 cannot be picked\n");
    std::filesystem::remove(path);
}

TEST(LabBoardCommands, ShuffleIsReproducibleAndKeepsEveryTileInPlace) {
    LabRun dealt = Lab("board " + Quoted(Fixture("three_layers.json")) + " --seed 3");
    ASSERT_EQ(dealt.status, 0);
    auto dir = std::filesystem::temp_directory_path();
    auto path = dir / ("board-lab-shuffle-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(path);
        out << dealt.out;
    }
    // Both runs read the same saved deal, with the option on either side of the file.
    LabRun once = Lab("shuffle " + Quoted(path.string()) + " --seed 9");
    LabRun again = Lab("shuffle --seed 9 " + Quoted(path.string()));
    ASSERT_EQ(once.status, 0) << once.err;
    EXPECT_EQ(once.out, again.out);
    auto before = nlohmann::ordered_json::parse(dealt.out);
    auto after = nlohmann::ordered_json::parse(once.out);
    // Drops the picture of each board tile from both texts; whatever else they hold has to match,
    // so a tile that moved or vanished shows up as a difference.
    for (auto* board : {&before, &after}) {
        for (auto& layer : (*board)["arrayLayers"])
            for (auto& tile : layer["arrayTiles"]) tile.erase("textureKey");
    }
    EXPECT_EQ(before, after) << "only pictures move";

    // A saved tray comes out with the board.
    LabRun saved = Lab("shuffle " + Quoted(Fixture("saved_board.json")) + " --seed 2");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(nlohmann::ordered_json::parse(saved.out)["baggedTiles"]["arrayTiles"].size(), 3u);

    // The layers stay and just hold no tiles, so the file is still a board that can be read, and
    // the refusal comes from having nothing to shuffle.
    auto emptied = nlohmann::ordered_json::parse(ReadText(Fixture("saved_board.json")));
    for (auto& layer : emptied["arrayLayers"]) {
        layer["arrayTiles"] = nlohmann::ordered_json::array();
        layer["arrayIndexes"] = nlohmann::ordered_json::array();
    }
    // Tray tiles without their board partners would be no board in play at all.
    emptied["baggedTiles"]["arrayTiles"] = nlohmann::ordered_json::array();
    // The pick order used by undo names tray tiles too, so it is emptied along with them.
    emptied["baggedTiles"]["arrayFILOTiles"] = nlohmann::ordered_json::array();
    {
        std::ofstream out(path);
        out << emptied.dump();
    }
    LabRun nothing = Lab("shuffle " + Quoted(path.string()));
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.err,
              "tessera-lab shuffle: " + path.string() + ": nothing left on the board to shuffle\n");
    EXPECT_TRUE(nothing.out.empty());
    LabRun damaged = Lab("shuffle " + Quoted(Fixture("malformed.json")));
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find(Fixture("malformed.json") + ": "), std::string::npos);
    std::filesystem::remove(path);
}

TEST(LabBoardCommands, SolveAnswersWithItsExitStatus) {
    LabRun won = Lab("solve " + Quoted(Fixture("saved_board.json")));
    ASSERT_EQ(won.status, 0) << won.err;
    // plan stops after [0,8], which clears the b; solve goes on until the board is won.
    EXPECT_EQ(won.out, "[[0,8],[0,4],[1,64]]\n");

    // Five singles in the tray and their partners under three alike: the first of those takes
    // the sixth slot with nothing that could clear.
    RTTileMap trap =
        MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}, {2, 0}, {2, 2}, {2, 4}, {2, 6}},
                   {{1, 1}, {1, 5}, {1, 9}}},
                  {"bbccddeeff", "ggg"});
    // With these five the tray is b c d e f, and each picture counts three with its two partners
    // below. Picking the g at (1,1) makes six and frees b b e e; a b or another g is then the
    // seventh tile without a three, so the tray is full.
    for (int i = 0; i < 5; ++i) {
        auto tile = std::make_shared<RTTileData>();
        tile->textureKey = "bcdef"[i] - 'a';
        tile->cellIndex = 700 + i;
        trap.baggedTiles.AddTileToBagged(tile);
    }
    auto path =
        std::filesystem::temp_directory_path() / ("solve-lab-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(path);
        out << trap.ToJsonText();
    }
    LabRun lost = Lab("solve " + Quoted(path.string()));
    EXPECT_EQ(lost.status, 1);
    EXPECT_EQ(lost.out.rfind("no win found", 0), 0u) << lost.out;
    // The same lost board with room for a single position: giving up has its own status, so it
    // cannot be taken for the "no win found" of a finished search.
    LabRun limited = Lab("solve " + Quoted(path.string()) + " --limit 1");
    EXPECT_EQ(limited.status, 3);
    EXPECT_NE(limited.out.find("gave up at the limit of 1 positions"), std::string::npos) << limited.out;
    std::filesystem::remove(path);

    // An unreadable board and a limit of 0 are refused with 2, apart from the 1 and 3 that a
    // search can end with.
    EXPECT_EQ(Lab("solve " + Quoted(Fixture("malformed.json"))).status, 2);
    EXPECT_EQ(Lab("solve " + Quoted(Fixture("saved_board.json")) + " --limit 0").status, 2);
}

#endif

// --fair deals and shuffles as the game does with its switch on: a stack of twelve tiles of four
// pictures, whose plain deals often fill the tray, always comes out winnable, and the same seed
// gives the same board.
TEST(LabBoardCommands, FairDealsAndShufflesComeOutWinnable) {
    const TileMap map = boardtest::TowerOfTwelve();
    const auto path =
        std::filesystem::temp_directory_path() / ("fair-lab-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(path);
        out << map.ToJsonText();
    }
    // Judges a printed board with the solver in process, so the lab's own claim is not taken for
    // proof. Output that does not parse fails the test and counts as not winnable; the && keeps it
    // from being dereferenced.
    auto winnable = [](const LabRun& run) {
        std::string error;
        auto board = RTTileMap::FromJsonText(run.out, &error);
        EXPECT_TRUE(board) << error;
        return board && BoardSolver::Solve(*board).outcome == BoardSolver::Outcome::Won;
    };
    int plainLost = 0;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string deal = "board " + Quoted(path.string()) + " --seed " + std::to_string(seed);
        // The plain and the fair deal share map and seed, so the switch is the one difference
        // between them.
        plainLost += winnable(Lab(deal)) ? 0 : 1;
        LabRun fair = Lab(deal + " --fair");
        ASSERT_EQ(fair.status, 0) << fair.err;
        EXPECT_TRUE(winnable(fair));
        EXPECT_EQ(Lab(deal + " --fair").out, fair.out);

        {
            // shuffle takes a dealt board, not a map, so the deal gets a file of its own beside
            // the map, overwritten for each seed.
            std::ofstream out(path.string() + ".board");
            out << fair.out;
        }
        LabRun shuffled =
            Lab("shuffle " + Quoted(path.string() + ".board") + " --fair --seed " + std::to_string(seed));
        ASSERT_EQ(shuffled.status, 0) << shuffled.err;
        EXPECT_TRUE(winnable(shuffled));
    }
    // If the plain deals were all winnable, the fair ones would pass even with a switch that did
    // nothing.
    EXPECT_GT(plainLost, 0) << "the stack must lose some plain deals to show --fair";
    // The file still holds the fair deal of seed 8, a board that shuffle has just accepted, so the
    // refusal is for the option.
    EXPECT_EQ(Lab("plan " + Quoted(path.string() + ".board") + " --fair").status, 2)
        << "a plan deals nothing";
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + ".board");
}
