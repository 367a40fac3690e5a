/*
 * Turns each planned gate into solid shapes whose surfaces end just outside the gate's free band,
 * and appends them as JSON to the content's obstacles. Build picks the shapes by world and gate
 * kind, and each builder finds its place and heading from the flight path and its footing from the
 * ground, except the bridge, which hangs free of it. Sizes and turns come from the one shared
 * random generator, so the order of gates, calls and draws decides the level a seed gives. Only
 * the rock stack has to measure its meshes, since the other shapes' heights follow from their
 * parameters.
 */
#include "tools/level/generator/Obstacles.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshLibrary.hpp"
#include "tools/level/LevelJson.hpp"
#include "tools/level/generator/GatePlanner.hpp"
#include "tools/level/generator/LevelContent.hpp"
#include "tools/level/generator/LevelGround.hpp"
#include "tools/level/generator/LevelPaths.hpp"
#include "tools/level/generator/LevelRandom.hpp"
#include "tools/level/generator/LevelRules.hpp"
#include "tools/level/generator/WorldPalette.hpp"

namespace Skyvane::LevelTool {

using namespace LevelJson;

// Keeps references only, so the recipe, palette, paths, ground, generator and content must outlive
// this object.
Obstacles::Obstacles(const LevelRecipe& recipe, const WorldPalette& palette, const LevelPaths& paths,
                     const LevelGround& ground, LevelRandom& random, LevelContent& content)
    : _recipe(recipe), _palette(palette), _paths(paths), _ground(ground), _rng(random), _content(content) {}

// Appends to the content's obstacles without clearing them, so a second call would add a second
// set. Gate numbers start at 1 and follow the order of the input.
std::vector<LevelGate> Obstacles::Build(const std::vector<PlannedGate>& gates) {
    std::vector<LevelGate> built;
    ordered_json& obstacles = _content.obstacles;
    int number = 0;
    for (const PlannedGate& g : gates) {
        ++number;
        std::string name = "Gate " + std::to_string(number);
        const float above = _paths.Ceiling(g.s) + 0.3f + 0.8f;  // the bird's centre stays under the ceiling: no way over this
        const bool meadow = _recipe.world == 0;
        switch (g.kind) {
        case LevelGate::Kind::Climb:
            // The band is meant for the bird's centre, so surfaces stay kClearance outside it: a
            // band starting at height 10 puts the top of the rock or pillar at 8.75.
            if (meadow) RockStack(obstacles, g.s, g.low - kClearance, name);
            else Pillars(obstacles, g.s, g.low - kClearance, name);
            break;
        case LevelGate::Kind::Dive:
            // In the meadow the first test settles it and no random number is drawn. Swapping the
            // two tests would use up a draw and change everything generated after it.
            if (meadow || _rng.Chance(0.4f)) Arch(obstacles, g.s, g.high + kClearance, above, name, _palette.obstacleAlt);
            else Bridge(obstacles, g.s, g.high + kClearance, above, name);
            break;
        case LevelGate::Kind::Window:
            if (meadow) {
                Arch(obstacles, g.s, g.high + kClearance, above, name + " arch", _palette.obstacleAlt);
                RockStack(obstacles, g.s, g.low - kClearance, name);
            } else {
                Bridge(obstacles, g.s, g.high + kClearance, above, name + " bridge");
                Pillars(obstacles, g.s, g.low - kClearance, name);
            }
            break;
        }
        // Reports the band for the bird's centre as planned, not the heights of the surfaces
        // around it.
        built.push_back({g.kind, g.s, g.low, g.high});
    }
    return built;
}

// Works in two passes: it piles rocks up roughly by their bounding boxes, then measures the pile
// over the bird's line and moves it as a whole to the exact height.
void Obstacles::RockStack(ordered_json& out, float s, float top, const std::string& name) {
    const LevelPathTable& path = _paths.path();
    const glm::vec3 p = path.PointAt(s);
    const glm::vec3 dir = path.DirectionAt(s, true);
    float ground = _ground.At(p.x, p.z);
    struct Piece {
        std::shared_ptr<const Engine::Mesh> mesh;
        ordered_json params;
        glm::vec3 position;
        glm::quat rotation;
        float scale;
    };
    std::vector<Piece> pieces;
    float radius = _rng.Range(5.5f, 6.5f), base = ground - 1.5f, stackTop = base;
    // Piles until the boxes pass the wanted top by 0.5 or six rocks are used. Radii shrink by 0.74
    // a step, so a first rock of 6 is followed by 4.44 and about 3.29.
    while (stackTop < top + 0.5f && pieces.size() < 6) {
        int variant = _rng.Int(1, 4);
        // The colour follows from the variant, so a level has at most four different sets of rock
        // parameters, and the size is left to the object's scale.
        ordered_json params{{"radius", 1}, {"seed", variant}, {"color", Color(variant % 2 ? _palette.obstacle : _palette.obstacleAlt)}};
        auto mesh = Mesh("rock", params);
        const Engine::Bounds& b = mesh->bounds();
        // Sinks a rock into the one below by 35% of its own height, so no gap shows between them:
        // a rock 8 high starts 2.8 under the current top.
        float bottom = pieces.empty() ? base : stackTop - 0.35f * (b.max.y - b.min.y) * radius;
        glm::vec3 at = p + glm::cross(glm::vec3(0, 1, 0), dir) * _rng.Range(-0.6f, 0.6f);
        // The mesh's lowest point need not be at its origin, so the origin is raised until that
        // point rests on `bottom`.
        at.y = bottom - b.min.y * radius;
        pieces.push_back({mesh, params, at, Heading(dir) * glm::angleAxis(_rng.Range(0.0f, 2.0f * kPi), glm::vec3(0, 1, 0)), radius});
        stackTop = at.y + b.max.y * radius;
        radius *= 0.74f;
    }
    // Sink the whole stack so its highest point on the bird's line is the gate's floor.
    float highest = -1e9f;
    for (const Piece& piece : pieces) {
        Placed placed{piece.mesh, Model(piece.position, piece.rotation, glm::vec3(piece.scale))};
        // The box's top may lie beside the bird's line, so the real surface is measured there, one
        // unit further than the rock's scale both ways along the path.
        highest = std::max(highest, SpanNear(placed, s, piece.scale + 1.0f).top);
    }
    // One shift for the whole pile keeps the overlaps between the rocks as they were built.
    float shift = top - highest;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        piece.position.y += shift;
        Placed placed{piece.mesh, Model(piece.position, piece.rotation, glm::vec3(piece.scale))};
        out.push_back(Obstacle(name + " rock " + std::to_string(i + 1), placed, "rock", piece.params, piece.position,
                               piece.rotation, glm::vec3(piece.scale)));
    }
}

// Works back from the wanted underside to the arch's radii, since the mesh is described by its
// outer height and thickness.
void Obstacles::Arch(ordered_json& out, float s, float bottom, float top, const std::string& name, const glm::vec4& color) {
    const LevelPathTable& path = _paths.path();
    const glm::vec3 p = path.PointAt(s);
    const glm::vec3 dir = path.DirectionAt(s, true), side = glm::cross(glm::vec3(0, 1, 0), dir);
    const int segments = 9;
    // Nine segments over a half circle span 20 degrees each, so the top one runs from 80 to 100
    // degrees and lies at sin 80, about 0.985 of the radius. An underside 20 above the base
    // therefore needs an inner radius of about 20.3.
    const float chord = std::sin(4.0f * kPi / static_cast<float>(segments));  // the top segment's flat underside
    float guess = 14.0f;
    // Takes the lowest ground at the middle and 14 to either side, then goes 1.5 deeper, so the
    // feet stay buried on a slope. The 14 is a guess because the real width depends on this base.
    float base = std::min({_ground.At(p.x, p.z), _ground.At(p.x + side.x * guess, p.z + side.z * guess),
                           _ground.At(p.x - side.x * guess, p.z - side.z * guess)}) - 1.5f;
    float inner = (bottom - base) / chord;
    float outer = std::max(inner + 5.0f, (top - base) / chord);
    float thickness = std::round((outer - inner) * 2.0f) / 2.0f;
    // Recomputed from the rounded thickness, so rounding moves the outer side only and the
    // underside stays where the gate needs it.
    outer = inner + thickness;
    // Leaves at least 10 free from the middle to a leg, and more under tall arches: an outer
    // radius of 30 gives 13.5.
    float halfWidth = thickness + std::max(10.0f, 0.45f * outer);
    float depth = std::round(_rng.Range(4.5f, 6.5f) * 2.0f) / 2.0f;
    ordered_json params{{"width", Round(halfWidth * 2.0f, 1)}, {"height", Round(outer, 3)}, {"thickness", Round(thickness, 3)},
                        {"depth", Round(depth, 1)}, {"segments", segments}, {"color", Color(color)}};
    auto mesh = Mesh("arch", params);
    glm::vec3 at(p.x, base, p.z);
    glm::quat rotation = Heading(dir);
    Placed placed{mesh, Model(at, rotation, glm::vec3(1.0f))};
    out.push_back(Obstacle(name, placed, "arch", params, at, rotation, glm::vec3(1.0f)));
}

void Obstacles::Pillars(ordered_json& out, float s, float top, const std::string& name) {
    const LevelPathTable& path = _paths.path();
    const glm::vec3 p = path.PointAt(s);
    const glm::vec3 dir = path.DirectionAt(s, true), side = glm::cross(glm::vec3(0, 1, 0), dir);
    ordered_json params{{"radius", 1}, {"height", 1}, {"segments", 6}, {"color", Color(_palette.obstacle)}};
    auto mesh = Mesh("cylinder", params);
    // `height` is the world height of the pillar's top, not its length. With ground at 3 and a top
    // at 15 the foot is at 1, the length 14 and the centre at 8.
    auto pillar = [&](const glm::vec3& foot, float radius, float height, const std::string& label) {
        float bottom = _ground.At(foot.x, foot.z) - 2.0f;
        float h = height - bottom;
        glm::vec3 at(foot.x, bottom + h * 0.5f, foot.z);
        glm::quat rotation = Heading(dir) * glm::angleAxis(_rng.Range(0.0f, kPi), glm::vec3(0, 1, 0));
        glm::vec3 scale(radius, h, radius);
        out.push_back(Obstacle(label, Placed{mesh, Model(at, rotation, scale)}, "cylinder", params, at, rotation, scale));
    };
    float radius = _rng.Range(2.6f, 3.4f);
    pillar(p, radius, top, name);
    float offset = radius;
    for (int i = 0; i < 2; ++i) {
        float r = _rng.Range(1.8f, 3.0f);
        float sign = i == 0 ? 1.0f : -1.0f;
        // Both radii plus a gap of at least 0.8 keep a side pillar clear of the middle one: radii
        // 3 and 2 with a gap of 1 put it 6 away.
        float o = offset + r + _rng.Range(0.8f, 3.0f);
        pillar(p + side * sign * o, r, top + _rng.Range(-4.0f, 9.0f), name + " side " + std::to_string(i + 1));
    }
}

void Obstacles::Bridge(ordered_json& out, float s, float bottom, float top, const std::string& name) {
    const LevelPathTable& path = _paths.path();
    const glm::vec3 p = path.PointAt(s);
    const glm::vec3 dir = path.DirectionAt(s, true);
    ordered_json params{{"size", {1, 1, 1}}, {"color", Color(_palette.obstacleAlt)}};
    auto mesh = Mesh("box", params);
    // A slab thinner than 4 grows upwards only, because its centre is set from `bottom`, so the
    // underside keeps the gate's height.
    float height = std::max(top - bottom, 4.0f);
    glm::vec3 scale(58.0f, height, _rng.Range(5.0f, 7.0f));
    glm::vec3 at(p.x, bottom + height * 0.5f, p.z);
    glm::quat rotation = Heading(dir);
    ordered_json o = Object(name, at);
    o["tag"] = "Death";
    o["rotation"] = Rotation(rotation);
    o["scale"] = Vec(scale);
    // The unit box is stretched by the object's scale, so plain box colliders fit and this object
    // is put together here instead of by Obstacle.
    o["components"] = ordered_json::array({Renderer("box", params), {{"type", "BoxCollider"}, {"isTrigger", true}}});
    o["children"] = ordered_json::array({SolidTwin(name, {{"type", "BoxCollider"}})});
    out.push_back(o);
}

nlohmann::ordered_json Obstacles::Obstacle(const std::string& name, const Placed& placed, const std::string& kind,
                                           const ordered_json& params, const glm::vec3& position, const glm::quat& rotation,
                                           const glm::vec3& scale) {
    ordered_json o = Object(name, position);
    o["tag"] = "Death";
    o["rotation"] = Rotation(rotation);
    if (scale != glm::vec3(1.0f)) o["scale"] = Vec(scale);
    o["components"] = ordered_json::array({Renderer(kind, params), MeshCollider(*placed.mesh, true)});
    o["children"] = ordered_json::array({SolidTwin(name, MeshCollider(*placed.mesh, false))});
    return o;
}

// Samples three parallel lines, half a unit apart, every 0.5 along the path. Where the mesh is
// never met the result stays inverted, with top at -1e9, so a caller taking the maximum ignores
// it.
ColumnSpan Obstacles::SpanNear(const Placed& placed, float s, float reach) const {
    const LevelPathTable& path = _paths.path();
    MeshColumns columns(*placed.mesh, placed.model, 2.0f);
    ColumnSpan span{1e9f, -1e9f};
    for (float ds = -reach; ds <= reach; ds += 0.5f) {
        glm::vec3 p = path.PointAt(s + ds), side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), path.DirectionAt(s + ds, true)));
        for (float off : {-0.5f, 0.0f, 0.5f}) {
            glm::vec3 q = p + side * off;
            if (auto c = columns.Span(q.x, q.z)) {
                span.bottom = std::min(span.bottom, c->bottom);
                span.top = std::max(span.top, c->top);
            }
        }
    }
    return span;
}

// Counts the mesh in the content on each call, even for repeated parameters; Pillars asks once and
// shares the result among its three pillars.
std::shared_ptr<const Engine::Mesh> Obstacles::Mesh(const std::string& kind, const ordered_json& params) {
    _content.CountMesh(kind, params);
    return Engine::MeshLibrary::Get(kind, params);
}

glm::mat4 Obstacles::Model(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    // Scales first, then turns, then moves; in another order the stretch would follow the world's
    // axes or the position would be scaled too.
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

}  // namespace Skyvane::LevelTool
