/*
 * Turns atlas rows into one SVG picture by appending text to a single stream. AtlasChartSvg writes
 * the frame and title, then has Chart add the legend, world bands, win rates, level make-up and
 * axis in that order. SVG paints later elements over earlier ones, so the order of calls is also
 * the stacking order. The panels share the horizontal placement of Chart::X, which keeps a level's
 * points, bar and label in one column.
 */
#include "tools/lab/AtlasChart.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Sizes are in SVG units with y growing downwards. The rates panel covers y 90 to 390 and the
// make-up panel 450 to 640, which leaves 80 units at the bottom for ticks, level numbers and the
// axis title.
constexpr double WIDTH = 1200;
constexpr double HEIGHT = 720;
constexpr double LEFT = 80;
constexpr double RIGHT = 80;
constexpr double RATES_TOP = 90;
constexpr double RATES_HEIGHT = 300;
constexpr double MAKEUP_TOP = 450;
constexpr double MAKEUP_HEIGHT = 190;

// The member pointer picks which count of a row the line shows, so one loop can draw all the
// players.
struct Series {
    const char* name;
    const char* color;
    int AtlasRow::*won;
    // The solver's line is drawn first and wide, so a player level with it still shows both.
    double width;
};

// The order matters twice: RatePanel paints in it, and Legend takes its colours from positions 0,
// 1 and 2.
const Series PLAYERS[] = {
    {"solver", "#66bb6a", &AtlasRow::solverWon, 7},
    {"greedy", "#1565c0", &AtlasRow::greedyWon, 2.5},
    {"random", "#ef6c00", &AtlasRow::randomWon, 2.5},
};

const char* const TILES_COLOR = "#b0bec5";
const char* const LAYERS_COLOR = "#6a1b9a";
const char* const PICTURES_COLOR = "#c62828";

// Works one character at a time on the input, so the ampersands it writes are not escaped again:
// "a<b" becomes "a&lt;b". Covers text between tags and inside double-quoted attributes.
std::string Escape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// One decimal is enough for pixel positions and keeps the file short. The buffer is ample for
// coordinates on a chart of this size.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Rounds a count up to a multiple of step, and gives at least one step. RoundUp(130, 40) is 169 /
// 40 * 40 = 160, and RoundUp(0, 40) is 40, so a scale top made here is never zero when MakeupY
// divides by it.
int RoundUp(int value, int step) { return std::max(step, (value + step - 1) / step * step); }

// Holds the layout for one set of rows; its panels are const and only append to the stream they
// are given.
class Chart {
  public:
    explicit Chart(const std::vector<AtlasRow>& rows) : rows_(rows) {}

    // Centre of the slot of row i. With 10 rows the 1040 units of plot give slots of 104, so row 0
    // sits at 132 and row 9 at 1068. Divides by the row count, so it must not be called without
    // rows.
    double X(size_t i) const {
        const double plot = WIDTH - LEFT - RIGHT;
        return LEFT + (static_cast<double>(i) + 0.5) * plot / static_cast<double>(rows_.size());
    }
    // Width of one slot, the distance between neighbouring X values. Bars and bands are sized from
    // it.
    double Step() const {
        return (WIDTH - LEFT - RIGHT) / static_cast<double>(std::max<size_t>(1, rows_.size()));
    }
    // Flips the rate because y grows downwards: 1.0 lands at 90, 0.25 at 315 and 0.0 at 390.
    static double RateY(double rate) { return RATES_TOP + RATES_HEIGHT * (1.0 - rate); }
    static double MakeupY(double value, double top) {
        return MAKEUP_TOP + MAKEUP_HEIGHT * (1.0 - value / top);
    }

    // Compares only the two ends, which is enough while the rows come grouped in world order.
    bool ManyWorlds() const { return !rows_.empty() && rows_.front().world != rows_.back().world; }

    // The label under level i: its number in the world, or through the game on a whole-game chart.
    std::string LevelLabel(size_t i) const {
        return std::to_string(ManyWorlds() ? static_cast<int>(i) + 1 : rows_[i].level);
    }
    // Up to 40 rows each gets a label. Beyond that only row 1 and each tenth row do, counted by
    // position in the chart and not by level number.
    bool Labelled(size_t i) const {
        if (rows_.size() <= 40) return true;
        return i == 0 || (i + 1) % 10 == 0;
    }

    void WorldBands(std::ostringstream& svg) const {
        if (!ManyWorlds()) return;
        size_t start = 0;
        bool shade = false;
        // Runs one step past the last row so that the final world is closed like the others. The
        // size test comes first and keeps that extra step from reading rows_[rows_.size()].
        for (size_t i = 1; i <= rows_.size(); ++i) {
            if (i < rows_.size() && rows_[i].world == rows_[start].world) continue;
            // A band reaches half a slot beyond its first and last centres, so neighbouring bands
            // meet without a gap.
            const double x0 = X(start) - Step() / 2;
            const double x1 = X(i - 1) + Step() / 2;
            if (shade)
                svg << "<rect x=\"" << Num(x0) << "\" y=\"" << RATES_TOP << "\" width=\"" << Num(x1 - x0)
                    << "\" height=\"" << MAKEUP_TOP + MAKEUP_HEIGHT - RATES_TOP << "\" fill=\"#f3f3f3\"/>\n";
            svg << "<text x=\"" << Num((x0 + x1) / 2) << "\" y=\"" << RATES_TOP - 8
                << "\" font-size=\"13\" text-anchor=\"middle\" fill=\"#555\">World " << rows_[start].world
                << "</text>\n";
            // Shading flips per world and starts off, so the first world stays white and the
            // second is grey, while the heading is written for both.
            shade = !shade;
            start = i;
        }
    }

    void RatePanel(std::ostringstream& svg) const {
        for (int p = 0; p <= 100; p += 25) {
            const double y = RateY(p / 100.0);
            svg << "<line x1=\"" << LEFT << "\" y1=\"" << Num(y) << "\" x2=\"" << WIDTH - RIGHT << "\" y2=\""
                << Num(y) << "\" stroke=\"#ddd\"/>\n";
            svg << "<text x=\"" << LEFT - 8 << "\" y=\"" << Num(y + 4)
                << "\" font-size=\"13\" text-anchor=\"end\">" << p << " %</text>\n";
        }
        svg << "<text x=\"20\" y=\"" << Num(RATES_TOP + RATES_HEIGHT / 2)
            << "\" font-size=\"14\" text-anchor=\"middle\" transform=\"rotate(-90 20 "
            << Num(RATES_TOP + RATES_HEIGHT / 2) << ")\">deals won</text>\n";
        // The same limit of 40 as in Labelled: on a crowded chart the dots would run together, so
        // only the lines remain.
        const bool dots = rows_.size() <= 40;
        for (const Series& s : PLAYERS) {
            // Dots stand out a little from their own line: the solver's width of 7 gives radius 5,
            // the others' 2.5 gives 2.75.
            const double radius = s.width * 0.5 + 1.5;
            svg << "<polyline fill=\"none\" stroke=\"" << s.color << "\" stroke-width=\"" << s.width
                << "\" stroke-linejoin=\"round\" points=\"";
            for (size_t i = 0; i < rows_.size(); ++i)
                svg << (i ? " " : "") << Num(X(i)) << "," << Num(RateY(rows_[i].Rate(rows_[i].*s.won)));
            svg << "\"/>\n";
            if (!dots) continue;
            for (size_t i = 0; i < rows_.size(); ++i)
                svg << "<circle cx=\"" << Num(X(i)) << "\" cy=\""
                    << Num(RateY(rows_[i].Rate(rows_[i].*s.won))) << "\" r=\"" << radius << "\" fill=\""
                    << s.color << "\"/>\n";
        }
    }

    void MakeupPanel(std::ostringstream& svg) const {
        int maxTiles = 0;
        int maxSmall = 0;
        // Layers and pictures share one maximum because both are drawn against the right-hand
        // scale.
        for (const AtlasRow& r : rows_) {
            maxTiles = std::max(maxTiles, r.tiles);
            maxSmall = std::max({maxSmall, r.layers, r.pictures});
        }
        // A top whose quarters are whole tens (or fives for small worlds) labels the grid lines.
        const double tilesTop = RoundUp(maxTiles, maxTiles <= 100 ? 20 : 40);
        // A multiple of 4 makes the quarter labels whole: a maximum of 10 gives a top of 12 and
        // labels 12, 9, 6, 3, 0.
        const double smallTop = RoundUp(maxSmall, 4);
        for (int k = 0; k <= 4; ++k) {
            const double y = MAKEUP_TOP + MAKEUP_HEIGHT * k / 4.0;
            svg << "<line x1=\"" << LEFT << "\" y1=\"" << Num(y) << "\" x2=\"" << WIDTH - RIGHT << "\" y2=\""
                << Num(y) << "\" stroke=\"#ddd\"/>\n";
            // The left label counts down as k moves down the panel. For a tile top of 160 the five
            // lines read 160, 120, 80, 40 and 0, and the cast drops nothing since the top divides
            // by 4.
            svg << "<text x=\"" << LEFT - 8 << "\" y=\"" << Num(y + 4)
                << "\" font-size=\"13\" text-anchor=\"end\">" << static_cast<int>(tilesTop * (4 - k) / 4)
                << "</text>\n";
            svg << "<text x=\"" << WIDTH - RIGHT + 8 << "\" y=\"" << Num(y + 4) << "\" font-size=\"13\">"
                << static_cast<int>(smallTop * (4 - k) / 4) << "</text>\n";
        }
        svg << "<text x=\"20\" y=\"" << Num(MAKEUP_TOP + MAKEUP_HEIGHT / 2)
            << "\" font-size=\"14\" text-anchor=\"middle\" transform=\"rotate(-90 20 "
            << Num(MAKEUP_TOP + MAKEUP_HEIGHT / 2) << ")\">tiles</text>\n";
        svg << "<text x=\"" << WIDTH - 20 << "\" y=\"" << Num(MAKEUP_TOP + MAKEUP_HEIGHT / 2)
            << "\" font-size=\"14\" text-anchor=\"middle\" transform=\"rotate(90 " << WIDTH - 20 << " "
            << Num(MAKEUP_TOP + MAKEUP_HEIGHT / 2) << ")\">layers, pictures</text>\n";
        // Bars take 70 % of a slot, which leaves a gap between neighbours however many rows there
        // are.
        const double barWidth = Step() * 0.7;
        for (size_t i = 0; i < rows_.size(); ++i) {
            // An SVG rect hangs from its top edge, so y is the top of the bar and the height is
            // what remains down to the panel's floor.
            const double y = MakeupY(rows_[i].tiles, tilesTop);
            svg << "<rect x=\"" << Num(X(i) - barWidth / 2) << "\" y=\"" << Num(y) << "\" width=\""
                << Num(barWidth) << "\" height=\"" << Num(MAKEUP_TOP + MAKEUP_HEIGHT - y) << "\" fill=\""
                << TILES_COLOR << "\"/>\n";
        }
        // These lines come after the bars so that they stay visible across them. Both must use
        // smallTop, the scale labelled on the right.
        const std::pair<const char*, int AtlasRow::*> lines[] = {{LAYERS_COLOR, &AtlasRow::layers},
                                                                 {PICTURES_COLOR, &AtlasRow::pictures}};
        for (const auto& [color, field] : lines) {
            svg << "<polyline fill=\"none\" stroke=\"" << color << "\" stroke-width=\"2.5\" points=\"";
            for (size_t i = 0; i < rows_.size(); ++i)
                svg << (i ? " " : "") << Num(X(i)) << "," << Num(MakeupY(rows_[i].*field, smallTop));
            svg << "\"/>\n";
        }
    }

    void LevelAxis(std::ostringstream& svg) const {
        const double bottom = MAKEUP_TOP + MAKEUP_HEIGHT;
        for (size_t i = 0; i < rows_.size(); ++i) {
            if (!Labelled(i)) continue;
            svg << "<line x1=\"" << Num(X(i)) << "\" y1=\"" << bottom << "\" x2=\"" << Num(X(i)) << "\" y2=\""
                << bottom + 5 << "\" stroke=\"#333\"/>\n";
            svg << "<text x=\"" << Num(X(i)) << "\" y=\"" << bottom + 20
                << "\" font-size=\"13\" text-anchor=\"middle\">" << LevelLabel(i) << "</text>\n";
        }
        svg << "<text x=\"" << WIDTH / 2 << "\" y=\"" << bottom + 42
            << "\" font-size=\"14\" text-anchor=\"middle\">"
            << (ManyWorlds() ? "level through the game" : "level") << "</text>\n";
    }

    // Needs no rows, hence static, and is drawn even for an empty chart. Colours come from the
    // same constants as the panels, so key and line cannot drift apart.
    static void Legend(std::ostringstream& svg) {
        struct Key {
            const char* name;
            const char* color;
        };
        const Key keys[] = {{"solver", PLAYERS[0].color},
                            {"greedy player", PLAYERS[1].color},
                            {"random player", PLAYERS[2].color},
                            {"tiles", TILES_COLOR},
                            {"layers", LAYERS_COLOR},
                            {"pictures", PICTURES_COLOR}};
        double x = LEFT;
        for (const Key& k : keys) {
            svg << "<rect x=\"" << Num(x) << "\" y=\"50\" width=\"14\" height=\"14\" fill=\"" << k.color
                << "\"/>\n";
            svg << "<text x=\"" << Num(x + 20) << "\" y=\"62\" font-size=\"14\">" << k.name << "</text>\n";
            // Text width is estimated at 8 units a letter plus 40 for the swatch and spacing:
            // "solver" advances x by 88, from 80 to 168.
            x += 40 + 8.0 * static_cast<double>(std::string(k.name).size());
        }
    }

  private:
    // A reference, not a copy: the caller's rows must outlive the Chart.
    const std::vector<AtlasRow>& rows_;
};

}  // namespace

std::string AtlasChartSvg(const std::string& title, const std::vector<AtlasRow>& rows) {
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT
        << "\" viewBox=\"0 0 " << WIDTH << " " << HEIGHT << "\" font-family=\"sans-serif\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg << "<text x=\"" << LEFT << "\" y=\"32\" font-size=\"22\" font-weight=\"bold\">" << Escape(title)
        << "</text>\n";
    Chart chart(rows);
    Chart::Legend(svg);
    // The panels need at least one row, since X divides by their number. Without any, the result
    // is still a complete SVG with title and legend.
    if (!rows.empty()) {
        chart.WorldBands(svg);
        chart.RatePanel(svg);
        chart.MakeupPanel(svg);
        chart.LevelAxis(svg);
    }
    svg << "</svg>\n";
    return svg.str();
}
