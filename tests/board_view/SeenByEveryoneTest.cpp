// The shipped tile pictures looked at through other eyes: the full loss of each kind of cone
// (red, green, blue), and no colour at all. The "Clear Shapes" set must keep every pair of its
// pictures apart that way, and in every theme a covered tile must still look covered.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board_view/ContrastChoice.h"

namespace {

const std::string RESOURCES = std::string(TESSERA_SOURCE_DIR) + "/resources/";

struct Rgb {
    double r = 0, g = 0, b = 0;  // linear light, 0..1
};
struct Lab {
    float l = 0, a = 0, b = 0;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<std::array<double, 4>> px;  // linear r, g, b and alpha, 0..1
};

double ToLinear(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Picture Load(const std::string& name) {
    Picture p;
    SDL_Surface* loaded = IMG_Load((RESOURCES + name + ".png").c_str());
    if (loaded == nullptr) {
        ADD_FAILURE() << name << ": " << IMG_GetError();
        return p;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* q = row + 4 * x;
            p.px.push_back({ToLinear(q[0]), ToLinear(q[1]), ToLinear(q[2]), q[3] / 255.0});
        }
    }
    SDL_FreeSurface(s);
    return p;
}

// Full-severity simulations of the three kinds of dichromacy (Machado, Oliveira and Fernandes
// 2009), applied to linear RGB; and a plain grey of the same luminance.
using Matrix = std::array<std::array<double, 3>, 3>;
struct Eyes {
    const char* name;
    Matrix m;
};
const Eyes ALL_EYES[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
    {"grey", {{{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}}},
};

double LabF(double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; }

Lab Seen(const Eyes& eyes, Rgb c) {
    const Matrix& m = eyes.m;
    double r = std::clamp(m[0][0] * c.r + m[0][1] * c.g + m[0][2] * c.b, 0.0, 1.0);
    double g = std::clamp(m[1][0] * c.r + m[1][1] * c.g + m[1][2] * c.b, 0.0, 1.0);
    double b = std::clamp(m[2][0] * c.r + m[2][1] * c.g + m[2][2] * c.b, 0.0, 1.0);
    // CIELAB against D65 white, so a distance is in "just noticeable" units (about 2.3 each).
    const double x = LabF((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double y = LabF(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double z = LabF((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {static_cast<float>(116 * y - 16), static_cast<float>(500 * (x - y)),
            static_cast<float>(200 * (y - z))};
}

Rgb Over(Rgb under, const std::array<double, 4>& top) {
    const double a = top[3];
    return {top[0] * a + under.r * (1 - a), top[1] * a + under.g * (1 - a), top[2] * a + under.b * (1 - a)};
}

// A tile as the board draws it, at the face's own size: the face, the picture centred on its
// square part (100 of its 140 pixels wide, 8 pixels above the centre), and the covered shade when
// shadeAlpha is above zero.
std::vector<Rgb> Tile(const Picture& face, const Picture& picture, const Picture& shade, double shadeAlpha) {
    constexpr int BOX = 100;
    const int x0 = (face.w - BOX) / 2;
    const int y0 = face.h / 2 - 8 - BOX / 2;
    const std::array<double, 3> tint{ToLinear(static_cast<int>(ContrastChoice::SHADE_COLOR.r * 255)),
                                     ToLinear(static_cast<int>(ContrastChoice::SHADE_COLOR.g * 255)),
                                     ToLinear(static_cast<int>(ContrastChoice::SHADE_COLOR.b * 255))};
    std::vector<Rgb> out;
    out.reserve(face.px.size());
    for (int y = 0; y < face.h; ++y) {
        for (int x = 0; x < face.w; ++x) {
            const auto& f = face.px[static_cast<size_t>(y * face.w + x)];
            Rgb c{f[0], f[1], f[2]};
            if (x >= x0 && x < x0 + BOX && y >= y0 && y < y0 + BOX) {
                const int px = (x - x0) * picture.w / BOX, py = (y - y0) * picture.h / BOX;
                c = Over(c, picture.px[static_cast<size_t>(py * picture.w + px)]);
            }
            if (shadeAlpha > 0) {
                auto s = shade.px[static_cast<size_t>(y * shade.w + x)];
                s = {s[0] * tint[0], s[1] * tint[1], s[2] * tint[2], s[3] * shadeAlpha};
                c = Over(c, s);
            }
            // Only the face counts: the empty corners round it show the board behind.
            if (f[3] > 0.5) out.push_back(c);
        }
    }
    return out;
}

std::vector<Lab> Through(const Eyes& eyes, const std::vector<Rgb>& tile) {
    std::vector<Lab> out;
    out.reserve(tile.size());
    for (const Rgb& c : tile) out.push_back(Seen(eyes, c));
    return out;
}

// Mean colour difference per pixel of two tiles, in CIELAB units.
double Distance(const std::vector<Lab>& a, const std::vector<Lab>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += std::sqrt((a[i].l - b[i].l) * (a[i].l - b[i].l) + (a[i].a - b[i].a) * (a[i].a - b[i].a) +
                         (a[i].b - b[i].b) * (a[i].b - b[i].b));
    }
    return sum / static_cast<double>(a.size());
}

nlohmann::json ReadJson(const std::string& name) {
    std::ifstream in(RESOURCES + name + ".json");
    return nlohmann::json::parse(in);
}

std::vector<std::string> TileNames(const std::string& tileSet) {
    std::vector<std::string> names;
    const nlohmann::json set = ReadJson(tileSet);
    for (const auto& n : set["tiles"]) names.push_back(n.get<std::string>());
    return names;
}

// Two pictures a player must tell apart at a glance differ by at least this much on average
// over the whole face. Calibrated between two yardsticks: the same circle with its red and green
// swapped, which a green-blind player sees as one picture, measures 4.6 for that eye (checked
// below), while the closest pair of different shapes in the set, the plus and the club in grey,
// measures 6.9; a circle and a square, which anyone tells apart, measure over 10.
constexpr double MIN_PAIR_DISTANCE = 5.5;

// A covered tile must differ from the same tile free by at least this much over its face, for
// every eye: 2.3 is one just noticeable difference, and a glance at a full board needs a few.
// The soft shade measures 6.3 at its faintest (a dark picture of the space set), the
// high-contrast one about 14.
constexpr double MIN_SHADE_DISTANCE = 5.0;

}  // namespace

TEST(SeenByEveryoneTest, EveryPairOfClearShapesStaysApartForEveryEye) {
    const Picture face = Load("ui/tile_face");
    const Picture shade = Load("ui/tile_shade");
    const auto names = TileNames("tilesets/shapes");
    ASSERT_GE(names.size(), 20u) << "as many pictures as the other themes have";
    std::vector<std::vector<Rgb>> tiles;
    for (const auto& n : names) {
        const Picture p = Load(n);
        ASSERT_FALSE(p.px.empty()) << n;
        tiles.push_back(Tile(face, p, shade, 0));
    }
    for (const Eyes& eyes : ALL_EYES) {
        SCOPED_TRACE(eyes.name);
        std::vector<std::vector<Lab>> seen;
        for (const auto& tile : tiles) seen.push_back(Through(eyes, tile));
        double closest = 1e9;
        for (size_t i = 0; i < seen.size(); ++i) {
            for (size_t j = i + 1; j < seen.size(); ++j) {
                const double d = Distance(seen[i], seen[j]);
                closest = std::min(closest, d);
                EXPECT_GT(d, MIN_PAIR_DISTANCE) << names[i] << " and " << names[j];
            }
        }
        std::cout << "[ figures  ] " << eyes.name << ": closest pair " << closest << "\n";
    }
}

TEST(SeenByEveryoneTest, ARetintedPictureIsCaughtAsTheSamePicture) {
    // The measure is not fooled by colour alone: a picture with its red and green swapped is
    // far apart for normal eyes and collapses to nearly the same tile for the green-blind one.
    const Picture face = Load("ui/tile_face");
    const Picture shade = Load("ui/tile_shade");
    Picture circle = Load("tiles/shapes/00_circle");
    ASSERT_FALSE(circle.px.empty());
    Picture retinted = circle;
    for (auto& p : retinted.px) std::swap(p[0], p[1]);
    const auto a = Tile(face, circle, shade, 0), b = Tile(face, retinted, shade, 0);
    EXPECT_GT(Distance(Through(ALL_EYES[0], a), Through(ALL_EYES[0], b)), MIN_PAIR_DISTANCE);
    EXPECT_LT(Distance(Through(ALL_EYES[2], a), Through(ALL_EYES[2], b)), MIN_PAIR_DISTANCE);
}

TEST(SeenByEveryoneTest, ACoveredTileLooksCoveredInEveryThemeForEveryEye) {
    const Picture face = Load("ui/tile_face");
    const Picture shade = Load("ui/tile_shade");
    const nlohmann::json catalogue = ReadJson("themes");
    const nlohmann::json& themes = catalogue["gameThemes"];
    ASSERT_FALSE(themes.empty());
    struct Look {
        const char* name;
        double alpha;
    };
    const Look looks[] = {{"soft", ContrastChoice::NORMAL_SHADE_ALPHA},
                          {"high contrast", ContrastChoice::HIGH_SHADE_ALPHA}};
    for (const auto& theme : themes) {
        const std::string tileSet = theme["tileSet"].get<std::string>();
        SCOPED_TRACE(tileSet);
        std::vector<Picture> pictures;
        for (const auto& n : TileNames(tileSet)) pictures.push_back(Load(n));
        for (const Eyes& eyes : ALL_EYES) {
            SCOPED_TRACE(eyes.name);
            double faintest[2] = {1e9, 1e9};
            for (size_t i = 0; i < pictures.size(); ++i) {
                const auto free = Through(eyes, Tile(face, pictures[i], shade, 0));
                for (int k = 0; k < 2; ++k) {
                    const double d =
                        Distance(free, Through(eyes, Tile(face, pictures[i], shade, looks[k].alpha)));
                    faintest[k] = std::min(faintest[k], d);
                    EXPECT_GT(d, MIN_SHADE_DISTANCE) << looks[k].name << ", picture " << i;
                }
            }
            // The high-contrast choice must be a clear step up, not a nudge.
            EXPECT_GT(faintest[1], 1.5 * faintest[0]);
            std::cout << "[ figures  ] " << tileSet << ", " << eyes.name << ": faintest shade " << faintest[0]
                      << ", high contrast " << faintest[1] << "\n";
        }
    }
}
