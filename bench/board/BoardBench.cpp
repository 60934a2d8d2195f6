// The hint's look-ahead on the deepest boards a designer can draw: 8 layers of 12 x 12
// tiles, each layer shifted half a tile against the one below, 20 pictures.
#include <benchmark/benchmark.h>

#include "board/RTTileMap.h"
#include "board/TileDealer.h"
#include "board/TileMap.h"
#include "core/Util.h"
#include "tests/board/CraftedBoards.h"

namespace {
TileMap DeepMap() {
    TileMap map;
    map.totalArt = 20;
    for (int l = 0; l < 8; ++l) {
        CellLayer layer(l);
        int offset = l % 2;
        for (int r = 0; r < 12; ++r) {
            for (int c = 0; c < 12; ++c)
                layer.arrayTile.push_back(*layer.NewTile(offset + 2 * r, offset + 2 * c));
        }
        map.totalTile += static_cast<int32_t>(layer.arrayTile.size());
        map.AppendLayer(std::move(layer));
    }
    return map;
}

RTTileMap DealtBoard(uint64_t seed) {
    RTTileMap board = RTTileMap::CreateFromTileMap(DeepMap());
    Util::Seed(seed);
    TileDealer::Deal(board, 20);
    return board;
}

void BM_CreateFromTileMap(benchmark::State& state) {
    TileMap map = DeepMap();
    for (auto _ : state) benchmark::DoNotOptimize(RTTileMap::CreateFromTileMap(map));
}
BENCHMARK(BM_CreateFromTileMap)->Unit(benchmark::kMicrosecond);

void BM_Clone(benchmark::State& state) {
    RTTileMap board = DealtBoard(1);
    for (auto _ : state) benchmark::DoNotOptimize(board.Clone());
}
BENCHMARK(BM_Clone)->Unit(benchmark::kMicrosecond);

// What a hint costs: a clone of the live board and the look-ahead on it, over many deals.
void BM_SearchMatchAcceptTwoMoves(benchmark::State& state) {
    std::vector<RTTileMap> boards;
    for (uint64_t seed = 0; seed < 16; ++seed) boards.push_back(DealtBoard(seed));
    size_t i = 0;
    for (auto _ : state) {
        RTTileMap copy = boards[i++ % boards.size()].Clone();
        benchmark::DoNotOptimize(copy.SearchMatchAcceptTwoMoves());
    }
}
BENCHMARK(BM_SearchMatchAcceptTwoMoves)->Unit(benchmark::kMicrosecond);

// A tray of five with nothing on the board to match them and no free three: the search
// tries every free tile as a preparatory pick before it gives up.
void BM_SearchMatchAcceptTwoMovesNoPlan(benchmark::State& state) {
    RTTileMap board = DealtBoard(7);
    int key = 100;
    for (const auto& t : board.FlatTileMap()) t->textureKey = key++;
    for (int k = 0; k < 4; ++k) {
        auto t = std::make_shared<RTTileData>();
        t->textureKey = 50 + k;
        t->layerIndex = 0;
        t->cellIndex = 700 + 2 * k;
        board.baggedTiles.AddTileToBagged(t);
    }
    for (auto _ : state) {
        RTTileMap copy = board.Clone();
        benchmark::DoNotOptimize(copy.SearchMatchAcceptTwoMoves());
    }
}
BENCHMARK(BM_SearchMatchAcceptTwoMovesNoPlan)->Unit(benchmark::kMillisecond);

// The crafted board without a plan: unbounded, the look-ahead took 1.3 s at 400 free tiles and
// 11 s at 800.
void BM_LookAheadCraftedNoPlan(benchmark::State& state) {
    RTTileMap board = boardtest::CraftedBoardWithoutAPlan(static_cast<int>(state.range(0)));
    state.counters["freeTiles"] = static_cast<double>(board.GetUnlockTiles().size());
    for (auto _ : state) {
        RTTileMap copy = board.Clone();
        benchmark::DoNotOptimize(copy.SearchMatchAcceptTwoMoves());
    }
}
BENCHMARK(BM_LookAheadCraftedNoPlan)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
