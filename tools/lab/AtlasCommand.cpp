// "atlas": plays every shipped level with the solver, a greedy and a random player over a run
// of seeded deals and writes what they made of it as tables and charts, so a designer sees the
// difficulty curve at a glance. The game is single-threaded; this tool spreads the deals over
// every core, since a whole atlas is several thousand games.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardPlayers.h"
#include "board/BoardSolver.h"
#include "board/RTTileMap.h"
#include "board/TileDealer.h"
#include "board/TileMap.h"
#include "core/Json.h"
#include "core/Util.h"
#include "tools/lab/AtlasChart.h"
#include "tools/lab/LabCommand.h"

namespace {

namespace fs = std::filesystem;

// Defaults for a plain run. Zero jobs means "not given" and is replaced in Atlas by the number of
// cores; the command line cannot set it to zero.
struct Options {
    int seeds = 20;
    int jobs = 0;
    std::string out = "atlas";
    std::string data = TESSERA_DEFAULT_DATA_DIR;
};

// Reads the options from left to right, so a repeated one takes its last value. Each takes the
// next argument by stepping i, and anything left over is an error, as the command has no
// positional arguments.
Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--seeds" || a == "--jobs") {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a number");
            int value = ParseIntArg(args[++i], a);
            if (value < 1) throw UsageError(a + " must be at least 1");
            (a == "--seeds" ? o.seeds : o.jobs) = value;
        } else if (a == "--out" || a == "--data") {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a folder");
            (a == "--out" ? o.out : o.data) = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            throw UsageError("unknown option " + a);
        } else {
            throw UsageError("unexpected argument " + a);
        }
    }
    return o;
}

// One level to play and its row of findings. ReadLevels fills the row's identity and make-up,
// PlayAll adds the counts, and the map is only read while the workers run.
struct Level {
    AtlasRow row;
    TileMap map;
};

// Parse errors leave as a UsageError that begins with the path, so the user sees which of the many
// data files is at fault.
JsonText::Json ReadJsonFile(const fs::path& path) {
    std::string error;
    std::optional<JsonText::Json> j = JsonText::Parse(ReadWholeFile(path.string()), &error);
    if (!j) throw UsageError(path.string() + ": " + error);
    return std::move(*j);
}

// The ids in a world or level list's "dataList", in its order.
std::vector<int> ListedIds(const fs::path& path, const char* key) {
    JsonText::Json list = ReadJsonFile(path);
    std::vector<int> ids;
    // The shape is checked before the list is walked, and each entry before its number is taken,
    // so a malformed file ends in a message naming it.
    if (!list.is_object() || !list.contains("dataList") || !list["dataList"].is_array())
        throw UsageError(path.string() + ": no \"dataList\" list");
    for (const auto& entry : list["dataList"]) {
        if (!entry.is_object() || !entry.contains(key) || !entry[key].is_number_integer())
            throw UsageError(path.string() + ": an entry without a whole \"" + key + "\"");
        ids.push_back(entry[key].get<int>());
    }
    return ids;
}

// Follows the order of the world list and, inside it, of each level list. The rows keep this order
// to the end, and ByWorld and the whole-game chart rely on a world's levels standing together.
std::vector<Level> ReadLevels(const fs::path& data) {
    std::vector<Level> levels;
    for (int world : ListedIds(data / "worlds.json", "worldID")) {
        const fs::path folder = data / ("world_" + std::to_string(world));
        for (int level : ListedIds(folder / "levels.json", "levelID")) {
            const fs::path path = folder / (std::to_string(level) + ".json");
            std::string error;
            std::optional<TileMap> map = TileMap::LoadFile(path.string(), &error);
            if (!map) throw UsageError(error);
            // The map is moved into l first, so its totals are read from l.map below and not from
            // the emptied optional.
            Level l{{}, std::move(*map)};
            l.row.world = world;
            l.row.level = level;
            l.row.tiles = l.map.totalTile;
            l.row.layers = static_cast<int>(l.map.layers.size());
            l.row.pictures = l.map.totalArt;
            levels.push_back(std::move(l));
        }
    }
    if (levels.empty()) throw UsageError(data.string() + ": no levels listed");
    return levels;
}

// What one deal came to. The defaults say that no player won and that the solver was not
// undecided.
struct DealResult {
    bool solverWon = false;
    bool solverUndecided = false;
    bool greedyWon = false;
    bool randomWon = false;
};

// The deal of one seed, as `tessera-lab board MAP --seed N` makes it. The shared generator
// is the game's own, so dealing takes turns; playing the deal does not touch it.
std::mutex dealMutex;

// Runs on a worker thread. It builds its own board from the shared map, so only the dealing needs
// the lock and the long part, the playing, runs in parallel.
DealResult PlayDeal(const TileMap& map, int seed) {
    RTTileMap board = RTTileMap::CreateFromTileMap(map);
    {
        // Seeding and dealing must stay under one lock. If another thread seeded or drew in
        // between, the deal would no longer follow from its seed.
        std::lock_guard<std::mutex> lock(dealMutex);
        Util::Seed(static_cast<uint64_t>(seed));
        // A board that cannot be dealt still counts in the level's deals, as one that nobody won.
        if (!TileDealer::Deal(board, map.totalArt)) return {};
    }
    DealResult r;
    BoardSolver::Outcome outcome = BoardSolver::Solve(board).outcome;
    r.solverWon = outcome == BoardSolver::Outcome::Won;
    r.solverUndecided = outcome == BoardSolver::Outcome::GaveUp;
    // The greedy player gets a clone so that its moves do not reach the random player, who comes
    // last and can use up the original.
    RTTileMap greedy = board.Clone();
    r.greedyWon = BoardPlayers::PlayGreedy(greedy);
    r.randomWon = BoardPlayers::PlayRandom(board, static_cast<uint64_t>(seed));
    return r;
}

// Progress goes to stderr, and only if that is a terminal, so logs stay free of redrawn lines and
// stdout holds just the JSON summary.
class ProgressBar {
  public:
    explicit ProgressBar(size_t total) : total_(total), shown_(::isatty(STDERR_FILENO) == 1) {}

    void Draw(size_t done) const {
        if (!shown_) return;
        constexpr size_t WIDTH = 40;
        // Integer share of the 40 cells: 50 of 200 deals gives 10 hashes and 30 dashes. A total of
        // zero counts as full and avoids the division.
        const size_t filled = total_ ? done * WIDTH / total_ : WIDTH;
        std::string bar(filled, '#');
        bar.resize(WIDTH, '-');
        // The carriage return goes back to the start of the line, so each call overwrites the
        // last; Finish adds the newline.
        std::fprintf(stderr, "\ratlas [%s] %3zu %%  %zu of %zu deals", bar.c_str(),
                     total_ ? done * 100 / total_ : 100, done, total_);
        std::fflush(stderr);
    }
    void Finish() const {
        if (!shown_) return;
        Draw(total_);
        std::fprintf(stderr, "\n");
    }

  private:
    size_t total_;
    bool shown_;
};

// Deals are numbered through all levels and handed out one at a time, so threads that get quick
// deals simply take more. Each result has its own slot, which only the thread that drew the number
// writes. The sums are made after the join, so neither step needs a lock.
void PlayAll(std::vector<Level>& levels, int seeds, int jobs) {
    const size_t total = levels.size() * static_cast<size_t>(seeds);
    std::vector<DealResult> results(total);
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    auto work = [&] {
        for (size_t i = next++; i < total; i = next++) {
            // With 20 seeds, deal 45 is level index 2 (45 / 20) and seed 6 (45 % 20 + 1). Seeds
            // run from 1, and each level gets the same ones.
            const Level& level = levels[i / static_cast<size_t>(seeds)];
            results[i] = PlayDeal(level.map, static_cast<int>(i % static_cast<size_t>(seeds)) + 1);
            // Only the thread that finishes the last deal wakes the waiter. Taking the mutex keeps
            // the notice from falling between the waiter's test and its sleep.
            if (++done == total) {
                std::lock_guard<std::mutex> lock(mutex);
                finished.notify_all();
            }
        }
    };
    const auto workers = static_cast<size_t>(std::max(1, jobs));
    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (size_t t = 0; t < workers; ++t) threads.emplace_back(work);
    ProgressBar bar(total);
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Wakes each 100 ms to redraw and ends once all deals are done. Only this thread draws, so
        // the workers never write to the terminal.
        while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done == total; }))
            bar.Draw(done);
    }
    // The workers use this function's locals by reference, and the last one may still be inside
    // notify_all, so all must be joined before the results are read or the locals go away.
    for (auto& t : threads) t.join();
    bar.Finish();

    for (size_t i = 0; i < total; ++i) {
        AtlasRow& row = levels[i / static_cast<size_t>(seeds)].row;
        const DealResult& r = results[i];
        ++row.deals;
        // Each bool adds 0 or 1.
        row.solverWon += r.solverWon;
        row.solverUndecided += r.solverUndecided;
        row.greedyWon += r.greedyWon;
        row.randomWon += r.randomWon;
    }
}

// Written beside the target and renamed over it, so a reader never sees half a table.
void WriteFile(const fs::path& path, const std::string& text) {
    // The temporary file lies in the target's own folder, which keeps the rename within one file
    // system.
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing first brings out errors that buffering would hide until the file closes. The
        // block then closes the file before the rename.
        out.flush();
        if (!out) throw UsageError(tmp.string() + ": cannot write");
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        // Clears away the leftover file. This overwrites ec, which is no longer needed, as the
        // message does not use it.
        fs::remove(tmp, ec);
        throw UsageError(path.string() + ": cannot write");
    }
}

// Adding 0.5 before the cut rounds to the nearest whole: 2 of 3 gives 67 %, 1 of 3 gives 33 %. A
// row without deals shows 0 %.
std::string Percent(const AtlasRow& row, int won) {
    return std::to_string(static_cast<int>(row.Rate(won) * 100 + 0.5)) + " %";
}

// Rates are fractions from 0 to 1 here, unlike the percentages in the Markdown. Undecided deals
// stay in the solver's denominator and have their own column.
std::string Csv(const std::vector<AtlasRow>& rows) {
    std::ostringstream csv;
    csv << "world,level,tiles,layers,pictures,deals,solver_won,solver_undecided,greedy_won,random_won,"
           "solver_rate,greedy_rate,random_rate\n";
    char rates[64];
    for (const AtlasRow& r : rows) {
        std::snprintf(rates, sizeof rates, "%.2f,%.2f,%.2f", r.Rate(r.solverWon), r.Rate(r.greedyWon),
                      r.Rate(r.randomWon));
        csv << r.world << "," << r.level << "," << r.tiles << "," << r.layers << "," << r.pictures << ","
            << r.deals << "," << r.solverWon << "," << r.solverUndecided << "," << r.greedyWon << ","
            << r.randomWon << "," << rates << "\n";
    }
    return csv.str();
}

// Starts a new group whenever the world changes from one row to the next. A group is never left
// empty, so callers may use front() freely.
std::vector<std::vector<AtlasRow>> ByWorld(const std::vector<AtlasRow>& rows) {
    std::vector<std::vector<AtlasRow>> worlds;
    for (const AtlasRow& r : rows) {
        if (worlds.empty() || worlds.back().front().world != r.world) worlds.emplace_back();
        worlds.back().push_back(r);
    }
    return worlds;
}

// Used both for the links in the Markdown and for the files written by Atlas, so the two agree.
std::string ChartName(int world) { return "world_" + std::to_string(world) + ".svg"; }

std::string Markdown(const std::vector<AtlasRow>& rows, int seeds) {
    std::ostringstream md;
    md << "# Difficulty atlas\n\n"
       << "Every shipped level dealt with seeds 1 to " << seeds
       << " and played without boosters by three players: the solver (the share of deals that can be won "
          "at all), a greedy player (finishes any three it can, otherwise takes the free tile whose picture "
          "shows most copies) and a random player (any free tile).\n\n"
       << "Made by `tessera-lab atlas --seeds " << seeds << "`.\n\n"
       << "![The whole game](game.svg)\n\n## Worlds\n\n"
       << "| World | Levels | Tiles | Solver | Greedy | Random |\n|---:|---:|---:|---:|---:|---:|\n";
    const auto worlds = ByWorld(rows);
    for (const auto& w : worlds) {
        // Holds only summed counts. A world's percentage comes from all its deals together, not
        // from averaging rounded level percentages.
        AtlasRow sum;
        int tilesLo = w.front().tiles, tilesHi = w.front().tiles;
        for (const AtlasRow& r : w) {
            sum.deals += r.deals;
            sum.solverWon += r.solverWon;
            sum.greedyWon += r.greedyWon;
            sum.randomWon += r.randomWon;
            tilesLo = std::min(tilesLo, r.tiles);
            tilesHi = std::max(tilesHi, r.tiles);
        }
        md << "| " << w.front().world << " | " << w.size() << " | " << tilesLo << "-" << tilesHi << " | "
           << Percent(sum, sum.solverWon) << " | " << Percent(sum, sum.greedyWon) << " | "
           << Percent(sum, sum.randomWon) << " |\n";
    }
    for (const auto& w : worlds) {
        md << "\n## World " << w.front().world << "\n\n![World " << w.front().world << "]("
           << ChartName(w.front().world)
           << ")\n\n| Level | Tiles | Layers | Pictures | Solver | Greedy | Random |\n"
           << "|---:|---:|---:|---:|---:|---:|---:|\n";
        for (const AtlasRow& r : w) {
            md << "| " << r.level << " | " << r.tiles << " | " << r.layers << " | " << r.pictures << " | "
               << Percent(r, r.solverWon);
            // Shown only when there are some: such deals count as not won in the percentage,
            // though the solver did not prove them lost.
            if (r.solverUndecided > 0) md << " (" << r.solverUndecided << " undecided)";
            md << " | " << Percent(r, r.greedyWon) << " | " << Percent(r, r.randomWon) << " |\n";
        }
    }
    return md.str();
}

// Reads all the levels and makes the output folder before the long run, so bad data or a bad --out
// is reported at once and not after thousands of games.
int Atlas(const std::vector<std::string>& args) {
    Options o = ParseOptions(args);
    std::vector<Level> levels = ReadLevels(o.data);
    std::error_code ec;
    fs::create_directories(o.out, ec);
    // The test is whether the folder is there now, not what create_directories reported, so an
    // existing folder is fine.
    if (!fs::is_directory(o.out)) throw UsageError(o.out + ": cannot make the folder");

    const auto started = std::chrono::steady_clock::now();
    // hardware_concurrency may return 0 when the count is unknown; the max turns that into one
    // worker.
    const int jobs =
        o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    PlayAll(levels, o.seeds, jobs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::vector<AtlasRow> rows;
    for (const Level& l : levels) rows.push_back(l.row);
    const fs::path out(o.out);
    auto files = nlohmann::ordered_json::array();
    // Each file goes through here, so the summary lists the paths in the order they were written.
    auto write = [&](const std::string& name, const std::string& text) {
        WriteFile(out / name, text);
        files.push_back((out / name).string());
    };
    write("atlas.csv", Csv(rows));
    write("atlas.md", Markdown(rows, o.seeds));
    for (const auto& w : ByWorld(rows))
        write(ChartName(w.front().world), AtlasChartSvg("World " + std::to_string(w.front().world), w));
    write("game.svg", AtlasChartSvg("The whole game", rows));

    nlohmann::ordered_json summary;
    summary["levels"] = rows.size();
    summary["seeds"] = o.seeds;
    summary["jobs"] = jobs;
    // Cuts to hundredths of a second: 12.349 becomes 1234 and then 12.34.
    summary["seconds"] = static_cast<double>(static_cast<int64_t>(seconds * 100)) / 100;
    summary["files"] = files;
    std::cout << summary.dump() << "\n";
    return 0;
}

LabRegistrar atlasCommand({"atlas",
                           "atlas [--seeds N] [--out DIR] [--data DIR] [--jobs N]  every level of DIR (the "
                           "shipped data) played by the solver, a greedy and a random player: atlas.csv, "
                           "atlas.md and SVG charts in --out (default ./atlas)",
                           Atlas});

}  // namespace
