/*
 * Scatters decoration round a level and writes it out as JSON objects. A placing pass takes a
 * random point beside the path, has it checked against both paths and the landing spot, draws a
 * size and a turn, and hands the result to Decor, which appends to the shared content. Canyon
 * walls differ: they march along the path at drawn intervals. All passes draw from one random
 * stream held by reference, so adding, dropping or reordering a draw changes everything placed
 * after it. Paths and ground are also references, read while placing, so they must be complete by
 * then.
 */
#include "tools/level/generator/Scenery.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/level/LevelJson.hpp"
#include "tools/level/generator/LevelContent.hpp"
#include "tools/level/generator/LevelGround.hpp"
#include "tools/level/generator/LevelPaths.hpp"
#include "tools/level/generator/LevelRandom.hpp"
#include "tools/level/generator/LevelRules.hpp"
#include "tools/level/generator/WorldPalette.hpp"

namespace Skyvane::LevelTool {

using namespace LevelJson;

// Every random draw here is sequenced on its own (a statement, or an element of a braced list): the order in which
// a call's arguments or an operator's operands are evaluated is the compiler's choice, and a level must come out
// the same from every compiler. (The draws keep the order the shipped levels were made with.)

Scenery::Scenery(const WorldPalette& palette, const LevelPaths& paths, const LevelGround& ground, LevelRandom& random,
                 LevelContent& content)
    : _palette(palette), _paths(paths), _ground(ground), _rng(random), _content(content) {}

// The landing path is measured at sampled points, in steps of 0.05 of its parameter, not as a
// continuous curve. The landing spot gets 12 units more than the gap: a gap of 10 keeps things
// over 22 away from it.
bool Scenery::Clear(float x, float z, float gap) const {
    const LevelPathTable& path = _paths.path();
    float along = 0.0f;
    if (path.HorizontalDistance(x, z, &along) < gap) return false;
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        glm::vec3 q = _paths.landing.PointAt(t);
        if (std::hypot(q.x - x, q.z - z) < gap) return false;
    }
    return std::hypot(_paths.landingSpot.x - x, _paths.landingSpot.z - z) > gap + 12.0f;
}

// Makes up to 20 attempts and leaves `out` untouched when all fail, so callers must test the
// result. An attempt uses the same draws whether or not its point is accepted, but the number of
// attempts depends on the gap, so changing a gap also shifts later draws.
bool Scenery::ScatterPoint(float minGap, float spread, glm::vec3& out) {
    const LevelPathTable& path = _paths.path();
    for (int attempt = 0; attempt < 20; ++attempt) {
        float s = _rng.Range(-60.0f, path.length() + 130.0f);  // also round the start and past the landing
        glm::vec3 p = path.PointAt(s);
        glm::vec3 dir = path.DirectionAt(std::clamp(s, 0.0f, path.length()), true);
        // Beyond either end the point is carried on along the path's end direction by the
        // overshoot: s = -20 moves it 20 units back from the start.
        if (s < 0.0f || s > path.length()) p += dir * (s < 0.0f ? s : s - path.length());
        glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), dir);
        const float sign = _rng.Chance(0.5f) ? 1.0f : -1.0f;
        const float u1 = _rng.Unit(), u2 = _rng.Unit();
        // Multiplying two draws crowds points near the path. With minGap 10 and spread 130, two
        // draws of 0.5 give 42.5, where a single one would give 75.
        float off = sign * (minGap + spread * u1 * u2);
        glm::vec3 q = p + side * off;
        // The offset is measured from one point of the path; on a bend another stretch, or the
        // landing path, may be nearer.
        if (!Clear(q.x, q.z, minGap)) continue;
        q.y = _ground.At(q.x, q.z);
        out = q;
        return true;
    }
    return false;
}

void Scenery::Decor(const std::string& name, const std::string& kind, const ordered_json& params, const glm::vec3& at,
                    const glm::quat& rotation, const glm::vec3& scale, bool shadows) {
    // Counted once per object placed, with the same kind and parameters its renderer gets.
    _content.CountMesh(kind, params);
    ordered_json o = Object(name, at);
    o["rotation"] = Rotation(rotation);
    if (scale != glm::vec3(1.0f)) o["scale"] = Vec(scale);
    o["components"] = ordered_json::array({Renderer(kind, params, shadows)});
    _content.scenery.push_back(o);
}

glm::quat Scenery::Spin() { return glm::angleAxis(_rng.Range(0.0f, 2.0f * kPi), glm::vec3(0, 1, 0)); }

void Scenery::PlaceMeadow() {
    const LevelPathTable& path = _paths.path();
    std::vector<ordered_json> trees;
    // Four variants: 0 and 1 are pines of height 9, 2 and 3 other trees of height 7, with the leaf
    // colour alternating.
    for (int v = 0; v < 4; ++v)
        trees.push_back({{"height", v < 2 ? 9 : 7}, {"pine", v < 2}, {"seed", v + 1},
                         {"trunk", Color(_palette.trunk)}, {"leaf", Color(v % 2 ? _palette.leafAlt : _palette.leaf)}});
    int count = static_cast<int>(path.length() * 0.5f);
    for (int i = 0; i < count; ++i) {
        glm::vec3 at;
        if (!ScatterPoint(10.0f, 130.0f, at)) continue;
        at.y -= 0.3f;
        const float scale = _rng.Range(0.8f, 1.5f);
        const glm::quat turn = Spin();
        Decor("Tree", "tree", trees[static_cast<size_t>(_rng.Int(0, 3))], at, turn, glm::vec3(scale));
    }
    ordered_json bush{{"radius", 1}, {"subdivisions", 0}, {"color", Color(_palette.shrub)}};
    for (int i = 0; i < count / 3; ++i) {
        glm::vec3 at;
        if (!ScatterPoint(8.0f, 90.0f, at)) continue;
        float r = _rng.Range(1.0f, 2.2f);
        // Spin is the only draw inside this call, so argument order cannot affect the stream.
        Decor("Bush", "sphere", bush, at, Spin(), glm::vec3(r, r * 0.7f, r));
    }
    ordered_json stone{{"radius", 1}, {"seed", 9}, {"color", Color(_palette.stone)}};
    for (int i = 0; i < count / 8; ++i) {
        glm::vec3 at;
        if (!ScatterPoint(12.0f, 110.0f, at)) continue;
        float r = _rng.Range(1.2f, 3.5f);
        Decor("Stone", "rock", stone, at - glm::vec3(0, r * 0.3f, 0), Spin(), glm::vec3(r));
    }
}

void Scenery::PlaceCanyon() {
    const LevelPathTable& path = _paths.path();
    const glm::vec4 layers[3] = {_palette.wallA, _palette.wallB, _palette.wallC};
    std::vector<ordered_json> boxes;
    // Unit cubes, so the scale given to Decor is the block's real size.
    for (const glm::vec4& c : layers) boxes.push_back({{"size", {1, 1, 1}}, {"color", Color(c)}});
    // Walls: rows of layered blocks either side of the path, kept clear of both paths.
    for (float s = -30.0f; s < path.length() + 50.0f; s += _rng.Range(9.0f, 13.0f)) {
        glm::vec3 p = path.PointAt(s);
        glm::vec3 dir = path.DirectionAt(std::clamp(s, 0.0f, path.length()), true);
        if (s < 0.0f || s > path.length()) p += dir * (s < 0.0f ? s : s - path.length());
        glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), dir);
        for (float sign : {-1.0f, 1.0f}) {
            float width = _rng.Range(9.0f, 14.0f), deep = _rng.Range(11.0f, 16.0f);
            float gap = _rng.Range(21.0f, 26.0f);
            glm::vec3 at = p + side * sign * (gap + width * 0.5f);
            // The centre lies gap plus half the width out, so the inner face stands at the gap;
            // the 1 unit of slack tolerates slight bends. A rejected block skips its remaining
            // draws.
            if (!Clear(at.x, at.z, gap + width * 0.5f - 1.0f)) continue;
            float ground = _ground.At(at.x, at.z) - 1.0f;
            float height = _rng.Range(26.0f, 44.0f);
            glm::quat turn = Heading(dir) * glm::angleAxis(_rng.Range(-0.12f, 0.12f), glm::vec3(0, 1, 0));
            // Splits the height between two stacked blocks: 30 at 0.6 gives a lower one of 18 and
            // an upper one of 12, centred 9 and 24 above the sunken base.
            float lower = height * _rng.Range(0.55f, 0.7f);
            Decor("Wall", "box", boxes[static_cast<size_t>(_rng.Int(0, 2))], {at.x, ground + lower * 0.5f, at.z}, turn,
                  {width, lower, deep});
            // Shifts the upper block towards the path by up to 2.5, so it may overhang the lower
            // one; Clear is not asked again.
            glm::vec3 top = at - side * sign * _rng.Range(0.0f, 2.5f);
            const float topWidth = width * _rng.Range(0.65f, 0.9f), topDeep = deep * _rng.Range(0.7f, 0.95f);
            Decor("Wall", "box", boxes[static_cast<size_t>(_rng.Int(0, 2))], {top.x, ground + lower + (height - lower) * 0.5f, top.z},
                  turn, {topWidth, height - lower, topDeep});
        }
    }
    // Mesas on the skyline.
    for (int i = 0; i < 14; ++i) {
        glm::vec3 at;
        if (!ScatterPoint(70.0f, 90.0f, at)) continue;
        float w = _rng.Range(20.0f, 40.0f), h = _rng.Range(30.0f, 60.0f);
        const glm::quat turn = Spin();
        Decor("Mesa", "box", boxes[static_cast<size_t>(_rng.Int(0, 2))], at + glm::vec3(0, h * 0.5f - 2.0f, 0), turn, {w, h, w * 0.8f});
        const glm::quat capTurn = Spin();
        // The body's top is at h - 2 and this cap is 10 high, centred at h + 3, so it starts
        // exactly there.
        Decor("Mesa", "box", boxes[static_cast<size_t>(_rng.Int(0, 2))], at + glm::vec3(0, h + 3.0f, 0), capTurn, {w * 0.7f, 10.0f, w * 0.55f});
    }
    ordered_json column{{"radius", 1}, {"height", 1}, {"segments", 6}, {"color", Color(_palette.wallB)}};
    ordered_json shrub{{"radius", 1}, {"subdivisions", 0}, {"color", Color(_palette.shrub)}};
    ordered_json stone{{"radius", 1}, {"seed", 11}, {"color", Color(_palette.stone)}};
    int count = static_cast<int>(path.length() * 0.12f);
    // Three independent tries a pass, each overwriting `at`. Offsets reach at most 21 or 22, which
    // keeps these pieces mostly on the floor between path and walls.
    for (int i = 0; i < count; ++i) {
        glm::vec3 at;
        if (ScatterPoint(9.0f, 12.0f, at)) {
            float h = _rng.Range(6.0f, 16.0f), r = _rng.Range(1.0f, 2.2f);
            Decor("Spire", "cylinder", column, at + glm::vec3(0, h * 0.5f - 1.0f, 0), Spin(), {r, h, r});
        }
        if (ScatterPoint(8.0f, 14.0f, at)) {
            float r = _rng.Range(0.7f, 1.5f);
            Decor("Shrub", "sphere", shrub, at, Spin(), {r, r * 0.6f, r});
        }
        if (ScatterPoint(8.0f, 14.0f, at)) {
            float r = _rng.Range(0.8f, 2.5f);
            Decor("Stone", "rock", stone, at - glm::vec3(0, r * 0.3f, 0), Spin(), glm::vec3(r));
        }
    }
}

}  // namespace Skyvane::LevelTool
