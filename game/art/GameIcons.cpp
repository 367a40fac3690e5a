/*
 * Paints the icons in code, each on its own square canvas, by laying filled shapes over one
 * another from back to front. The shapes are distance functions, so they can be joined, cut, grown
 * into an outline or mirrored before any colour is laid on them. Recipes() maps each icon name to
 * the function that paints it. Paint, Names and Register all read that one table, so an icon added
 * there reaches all three, and nothing is painted until its function is called.
 */
#include "game/art/GameIcons.hpp"

#include <cmath>
#include <functional>
#include <map>

#include "engine/ui/UiSprites.hpp"

namespace Skyvane {
namespace {

using P = Engine::SpritePainter;
using glm::vec2;
using glm::vec4;

// Splits 0xRRGGBB into channels from 0 to 1: 0xf2a900 gives 242/255, 169/255 and 0, about 0.95,
// 0.66 and 0. Bits above the lowest 24 are masked off, so alpha has to come in separately.
vec4 Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

// Most coordinates below are plain numbers chosen for this size with y growing upwards, so
// changing S alone would move only what is derived from S or C.
constexpr int S = 128;        // icon size in pixels
const vec2 C{S / 2.0f, S / 2.0f};

P Coin() {
    P p(S, S);
    // Later fills cover earlier ones, so the order makes the picture: of this circle of radius 60
    // only a 6 pixel rim stays visible around the next one of 54.
    p.Fill(P::Circle(C, 60), Hex(0xb8860b));
    p.Fill(P::Circle(C, 54), p.VerticalGradient(Hex(0xf2a900), Hex(0xffe066)));
    p.Fill(P::Ring(C, 42, 4), Hex(0xd99100));
    p.Fill(P::Star(C, 30, 13, 5), Hex(0xfff3b0));
    p.Fill(P::Ellipse({44, 92}, {14, 7}, 35), Hex(0xffffff, 0.45f));
    return p;
}

P Star() {
    P p(S, S);
    auto star = P::Star({64, 60}, 60, 26, 5);
    // The grown copy has to be painted first; after the star it would cover it instead of edging
    // it.
    p.Fill(P::Grow(star, 3), Hex(0xd98200));
    p.Fill(star, p.VerticalGradient(Hex(0xffb300), Hex(0xffe45c)));
    p.Fill(P::Star({64, 60}, 30, 13, 5), Hex(0xfff2a0, 0.55f));
    return p;
}

// An egg: rounder below, narrower above.
P::Distance EggShape(vec2 c, float w, float below, float above) {
    // `c` is the widest point of the egg, not its middle. Both half ellipses are `w` wide to each
    // side there, so they meet at c.y without a step. Egg() passes 54, 48 and 68, which spans y
    // from 6 to 122.
    auto lower = P::Intersect(P::Ellipse(c, {w, below}), P::Box({0, 0}, {S, c.y}));
    auto upper = P::Intersect(P::Ellipse(c, {w, above}), P::Box({0, c.y}, {S, S}));
    return P::Union(lower, upper);
}

P Egg() {
    P p(S, S);
    auto egg = EggShape({64, 54}, 42, 48, 68);
    p.Fill(P::Grow(egg, 4), Hex(0x8d6e63));
    p.Fill(egg, p.VerticalGradient(Hex(0xf3d9b1), Hex(0xfff8e7)));
    p.Fill(P::Intersect(egg, P::Circle({48, 44}, 9)), Hex(0x7cb342));
    p.Fill(P::Intersect(egg, P::Circle({80, 70}, 7)), Hex(0x7cb342));
    p.Fill(P::Intersect(egg, P::Circle({62, 92}, 6)), Hex(0x7cb342));
    p.Fill(P::Ellipse({46, 84}, {8, 14}, -20), Hex(0xffffff, 0.6f));
    return p;
}

P Lock() {
    P p(S, S);
    // The ring is cut off below y 60 to leave an arch, and the two boxes from x 32 to 44 and 84 to
    // 96 continue its ends straight down.
    auto shackle = P::Intersect(P::Ring({64, 78}, 26, 12), P::Box({0, 60}, {S, S}));
    p.Fill(P::Union(shackle, P::Box({32, 64}, {44, 80})), Hex(0x90a4ae));
    p.Fill(P::Box({84, 64}, {96, 80}), Hex(0x90a4ae));
    // Painted after the shackle, so the body, whose top is at y 72, hides the cut ends at 60 and
    // 64.
    p.Fill(P::Box({22, 8}, {106, 72}, 12), Hex(0x8d6e00));
    p.Fill(P::Box({26, 12}, {102, 68}, 10), p.VerticalGradient(Hex(0xe0a800), Hex(0xffd54f)));
    p.Fill(P::Union(P::Circle({64, 44}, 9), P::Polygon({{58, 40}, {70, 40}, {67, 22}, {61, 22}})), Hex(0x5d4037));
    return p;
}

P Wing() {
    P p(S, S);
    const vec4 edge = Hex(0x1565c0), fill = Hex(0xe3f2fd);
    // Four feathers fan out at 20, 38, 56 and 74 degrees, their half-lengths shrinking from 40 to
    // 25. Each is edged and filled before the next, so the edge of a later feather shows across
    // the one under it.
    for (int i = 0; i < 4; ++i) {
        float a = 20.0f + 18.0f * static_cast<float>(i);
        vec2 c = vec2(40, 30) + 34.0f * vec2(std::cos(glm::radians(a)), std::sin(glm::radians(a)));
        auto feather = P::Ellipse(c, {40.0f - 5.0f * static_cast<float>(i), 11}, a);
        p.Fill(P::Grow(feather, 3), edge);
        p.Fill(feather, fill);
    }
    // Painted last to cover the place where the feathers' inner ends overlap.
    p.Fill(P::Grow(P::Ellipse({40, 40}, {26, 18}, 30), 3), edge);
    p.Fill(P::Ellipse({40, 40}, {26, 18}, 30), Hex(0xbbdefb));
    return p;
}

P::Distance Speaker() {
    // Returned as a shape rather than a picture, so that both sound icons share the same
    // silhouette.
    return P::Union(P::Box({18, 46}, {42, 82}, 4), P::Polygon({{36, 50}, {66, 26}, {66, 102}, {36, 78}}));
}

P SoundOn() {
    P p(S, S);
    p.Fill(Speaker(), Hex(0xffffff));
    // Keeps only the part of each ring right of x 70, which turns full circles into sound waves.
    auto right = P::Box({70, 0}, {S, S});
    p.Fill(P::Intersect(P::Ring({60, 64}, 22, 9), right), Hex(0xffffff));
    p.Fill(P::Intersect(P::Ring({60, 64}, 42, 9), right), Hex(0xffffff));
    return p;
}

P SoundOff() {
    P p(S, S);
    p.Fill(Speaker(), Hex(0xffffff));
    p.Fill(P::Union(P::Capsule({80, 46}, {112, 82}, 6), P::Capsule({80, 82}, {112, 46}, 6)), Hex(0xff5252));
    return p;
}

P Arrow(bool up) {
    P p(S, S);
    auto shape = P::Union(P::Polygon({{16, 64}, {64, 116}, {112, 64}}), P::Box({46, 12}, {82, 70}, 6));
    // Mirrors the shape by sampling it upside down: the tip at y 116 lands at 12. The old shape
    // must be captured by copy, because a reference would make the new function call itself
    // without end.
    if (!up) shape = [shape](vec2 q) { return shape({q.x, S - q.y}); };
    p.Fill(P::Grow(shape, 4), Hex(0x1b5e20));
    p.Fill(shape, Hex(0x66bb6a));
    return p;
}

P Back() {
    P p(S, S);
    auto shape = P::Union(P::Polygon({{14, 64}, {62, 112}, {62, 16}}), P::Box({50, 46}, {114, 82}, 8));
    p.Fill(shape, Hex(0xffffff));
    return p;
}

P Check() {
    P p(S, S);
    p.Fill(P::Union(P::Capsule({24, 66}, {52, 36}, 10), P::Capsule({52, 36}, {106, 96}, 10)), Hex(0xffffff));
    return p;
}

P Gear() {
    P p(S, S);
    P::Distance teeth = P::Circle(C, 40);
    for (int i = 0; i < 8; ++i) {
        float a = glm::radians(45.0f * static_cast<float>(i));
        vec2 d{std::cos(a), std::sin(a)};
        // Each tooth starts 38 from the centre, inside the disc of 40, so no gap can open between
        // them.
        teeth = P::Union(teeth, P::Capsule(C + d * 38.0f, C + d * 52.0f, 10));
    }
    p.Fill(P::Subtract(teeth, P::Circle(C, 18)), Hex(0xffffff));
    return p;
}

P Tap() {
    P p(S, S);
    p.Fill(P::Ring(C, 52, 6), Hex(0xffffff, 0.5f));
    p.Fill(P::Ring(C, 36, 6), Hex(0xffffff, 0.8f));
    p.Fill(P::Circle(C, 20), Hex(0xffffff));
    return p;
}

P Clock() {
    P p(S, S);
    p.Fill(P::Circle(C, 58), Hex(0x37474f));
    p.Fill(P::Circle(C, 50), Hex(0xffffff));
    // The long hand points straight up and the short one to the right, so the clock reads three;
    // the red cap painted last hides their joint.
    p.Fill(P::Capsule(C, C + vec2(0, 34), 5), Hex(0x37474f));
    p.Fill(P::Capsule(C, C + vec2(24, 0), 5), Hex(0x37474f));
    p.Fill(P::Circle(C, 7), Hex(0xe53935));
    return p;
}

// A round picture of one world: sky, sun, two hills, a rim.
struct WorldPalette {
    unsigned skyLow, skyHigh, sun, far, near, rim;
};
// The row number is the N of "world_N", and World() also tests for rows 2 and 3 by number, so
// reordering the rows means changing those tests. A count raised without a new row would give an
// all-black palette.
const WorldPalette kWorlds[GameIcons::WorldCount] = {
    {0xb3e5fc, 0x4fc3f7, 0xfff176, 0x81c784, 0x388e3c, 0xffffff},  // meadows
    {0xffe0b2, 0xffb74d, 0xfff59d, 0xe6b35a, 0xc0803a, 0xffffff},  // desert
    {0xe1f5fe, 0x90caf9, 0xffffff, 0xcfd8dc, 0xf5f5f5, 0xffffff},  // snow peaks
    {0xc8e6c9, 0x66bb6a, 0xfff9c4, 0x2e7d32, 0x1b5e20, 0xffffff},  // forest
    {0xf8bbd0, 0x7e57c2, 0xffab40, 0x5e35b1, 0x311b92, 0xffffff},  // dusk
};

P World(int index) {
    // The index is not checked; the recipes pass only 0 to WorldCount - 1.
    const WorldPalette& w = kWorlds[index];
    P p(S, S);
    // Everything inside the picture is intersected with this disc of 58, which keeps the rim out
    // to 63 clear.
    auto badge = P::Circle(C, 58);
    p.Fill(P::Circle(C, 63), Hex(w.rim));
    p.Fill(badge, p.VerticalGradient(Hex(w.skyLow), Hex(w.skyHigh)));
    p.Fill(P::Intersect(badge, P::Circle({88, 86}, 14)), Hex(w.sun));
    if (index == 2) {  // mountains instead of hills
        p.Fill(P::Intersect(badge, P::Polygon({{0, 20}, {44, 92}, {90, 20}})), Hex(0x90a4ae));
        p.Fill(P::Intersect(badge, P::Polygon({{30, 74}, {44, 92}, {58, 74}})), Hex(0xffffff));
        p.Fill(P::Intersect(badge, P::Polygon({{50, 20}, {92, 76}, {134, 20}})), Hex(0xb0bec5));
    } else {
        // The hill is the top of a circle centred below the canvas: -10 + 62 puts its crest at y
        // 52. The nearer hill peaks at -30 + 66 = 36 and is painted later, so it stands in front.
        p.Fill(P::Intersect(badge, P::Circle({30, -10}, 62)), Hex(w.far));
    }
    p.Fill(P::Intersect(badge, P::Circle({100, -30}, 66)), Hex(w.near));
    if (index == 3) {  // a few trees
        for (float x : {40.0f, 58.0f, 76.0f})
            p.Fill(P::Intersect(badge, P::Polygon({{x - 9, 34}, {x, 62}, {x + 9, 34}})), Hex(0x1b5e20));
    }
    return p;
}

// Bird pictures for skins: body, belly, wing, eye and beak in one palette each.
struct BirdPalette {
    unsigned body, belly, wing;
};
const BirdPalette kBirds[GameIcons::BirdCount] = {
    {0xffca28, 0xfff59d, 0xf9a825}, {0x42a5f5, 0xbbdefb, 0x1565c0}, {0xef5350, 0xffcdd2, 0xc62828},
    {0x66bb6a, 0xc8e6c9, 0x2e7d32}, {0xab47bc, 0xe1bee7, 0x6a1b9a}, {0xffa726, 0xffe0b2, 0xe65100},
    {0x26c6da, 0xb2ebf2, 0x00838f}, {0x8d6e63, 0xd7ccc8, 0x4e342e},
};

P Bird(int index) {
    const BirdPalette& b = kBirds[index];
    P p(S, S);
    auto body = P::Ellipse({58, 56}, {40, 32}, 10);
    auto head = P::Circle({88, 78}, 22);
    auto all = P::Union(body, head);
    p.Fill(P::Grow(all, 4), Hex(0x263238));
    // Painted between the outline and the body, so the head, which reaches x 110, covers the
    // beak's root at 104.
    p.Fill(P::Polygon({{104, 86}, {124, 76}, {104, 68}}), Hex(0xff8f00));
    p.Fill(all, Hex(b.body));
    p.Fill(P::Intersect(body, P::Ellipse({62, 40}, {30, 16})), Hex(b.belly));
    p.Fill(P::Ellipse({46, 62}, {24, 13}, 25), Hex(b.wing));
    p.Fill(P::Circle({94, 84}, 6), Hex(0xffffff));
    p.Fill(P::Circle({96, 84}, 3.5f), Hex(0x263238));
    p.Fill(P::Polygon({{20, 60}, {4, 74}, {6, 50}}), Hex(b.wing));
    return p;
}

const std::map<std::string, std::function<P()>>& Recipes() {
    // Built on the first call and kept for the rest of the run, so references to the table stay
    // valid.
    static const std::map<std::string, std::function<P()>> recipes = [] {
        std::map<std::string, std::function<P()>> r{
            {"coin", Coin},          {"star", Star},
            {"egg", Egg},            {"lock", Lock},
            {"wing", Wing},          {"sound_on", SoundOn},
            {"sound_off", SoundOff}, {"arrow_up", [] { return Arrow(true); }},
            {"arrow_down", [] { return Arrow(false); }},
            {"back", Back},          {"check", Check},
            {"gear", Gear},          {"tap", Tap},
            {"clock", Clock},
        };
        // `i` is captured by value, since the functions outlive the loop.
        for (int i = 0; i < GameIcons::WorldCount; ++i) r["world_" + std::to_string(i)] = [i] { return World(i); };
        for (int i = 0; i < GameIcons::BirdCount; ++i) r["bird_" + std::to_string(i)] = [i] { return Bird(i); };
        return r;
    }();
    return recipes;
}

}  // namespace

// Runs the recipe on every call, so a caller that needs a picture repeatedly should keep it.
std::optional<Engine::SpritePainter> GameIcons::Paint(const std::string& name) {
    const auto& recipes = Recipes();
    auto it = recipes.find(name);
    if (it == recipes.end()) return std::nullopt;
    return it->second();
}

// The names come in the map's alphabetical order, not in the order they are written above.
std::vector<std::string> GameIcons::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Recipes()) names.push_back(entry.first);
    return names;
}

// Hands over the painting functions, not finished pictures. A label refers to an inline picture by
// its position in the table, so new names belong at the end.
void GameIcons::Register() {
    for (const auto& [name, paint] : Recipes()) Engine::UiSprites::AddPainter(name, paint);
    // Inline pictures of labels: 0 coin, 1 egg (the egg countdown), then the rest of the game's icons.
    Engine::UiSprites::SetInlineTable({"coin", "egg", "star", "lock", "wing", "clock"});
}

}  // namespace Skyvane
