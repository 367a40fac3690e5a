/*
 * Turns a loaded level into an SVG side view along its flight path. Measure samples the spline
 * into points with running distances, then walks it in fixed steps, probing each step with
 * vertical rays for deadly colliders and projecting boosters and collectibles onto the nearest
 * path point. Svg reads just those stored measurements and a race result, so it needs no loaded
 * scene, while Measure must run before the scene is cleared. Both halves share one horizontal
 * coordinate, the distance along the path, which is also how a race records its birds.
 */
#include "tools/level/LevelProfile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <limits>
#include <map>
#include <stdexcept>

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/Game.hpp"
#include "game/core/SceneData.hpp"
#include "game/flight/ItemHelper.hpp"
#include "game/ui/BoosterView.hpp"

namespace Skyvane::LevelTool {
namespace {

// Each column costs two raycasts through the scene, so a path of length 100 means 201 columns and
// 402 rays.
constexpr float kColumnStep = 0.5f;  // path distance between measured columns

// The path as the race samples it, with the distance of every point.
struct SampledPath {
    // The two vectors run in parallel: distances[i] belongs to points[i], starts at 0 and never
    // decreases, which the binary search in At relies on.
    std::vector<glm::vec3> points;
    std::vector<float> distances;

    // Sums the straight pieces between samples, so the length is that of the polyline, not the
    // exact curve. Points (0,0,0), (3,0,4), (3,0,10) give distances 0, 5, 11.
    void Build(const Engine::BezierSpline& spline, float accuracy) {
        points = spline.SamplePoints(0.0f, 1.0f, accuracy);
        distances.assign(points.size(), 0.0f);
        for (size_t i = 1; i < points.size(); ++i) distances[i] = distances[i - 1] + glm::distance(points[i - 1], points[i]);
    }
    float length() const { return distances.empty() ? 0.0f : distances.back(); }
    // Finds the last sample at or before d and interpolates towards the next. With distances 0, 5,
    // 11 and d = 8, upper_bound stops at 11, i is 1 and the result lies 3/6 = half way along the
    // second piece. From the last sample onwards it returns the end point. The path must hold at
    // least one point.
    glm::vec3 At(float d) const {
        auto it = std::upper_bound(distances.begin(), distances.end(), d);
        size_t i = it == distances.begin() ? 0 : static_cast<size_t>(it - distances.begin()) - 1;
        if (i + 1 >= points.size()) return points.back();
        const float gap = distances[i + 1] - distances[i];
        // For d of 0 or more the gap is above 0, because upper_bound steps over samples with equal
        // distances; the test keeps a negative d from dividing by zero when the first two points
        // coincide.
        return points[i] + (points[i + 1] - points[i]) * (gap > 0.0f ? (d - distances[i]) / gap : 0.0f);
    }
    // The distance along the path of the point nearest to p (horizontally).
    float Nearest(const glm::vec3& p) const {
        // Squared distances order the same way as real ones, so no root is needed. The answer is a
        // sample's own distance, not a point between samples, and on a tie the earlier sample
        // wins.
        float best = std::numeric_limits<float>::infinity(), at = 0.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            const float dx = points[i].x - p.x, dz = points[i].z - p.z, d = dx * dx + dz * dz;
            if (d < best) best = d, at = distances[i];
        }
        return at;
    }
};

// Every deadly collider on the vertical line through p: from where a ray from below meets it to where a ray
// from above does; the lowest seen from above is the ground, and all under it counts.
void DeadlyAt(const glm::vec3& p, const std::string& tag, std::vector<LevelProfile::Column::Span>& out) {
    // The probe is centred on the path's height, not on the world: at p.y = 20 it runs from 80
    // down to -100, a length of 180. Surfaces outside that range are not seen.
    const float top = p.y + 60.0f, bottom = p.y - 120.0f, length = top - bottom;
    auto& physics = Engine::PhysicsScene::Instance();
    std::map<const Engine::Collider*, LevelProfile::Column::Span> found;
    // Keyed by collider, so each one yields a single span. Both ends start at the hit from above;
    // if the ray from below misses the collider, the span stays at zero height and is still drawn
    // as a thin line.
    for (const Engine::ColliderHit& hit : physics.RaycastAll({p.x, top, p.z}, {0, -1, 0}, length))
        if (hit.collider && hit.collider->gameObject().CompareTag(tag))
            found[hit.collider] = {hit.point.y, hit.point.y, hit.collider->gameObject().name()};
    // Looking up the colliders already found makes a second tag test unnecessary, and min can only
    // move the low end down.
    for (const Engine::ColliderHit& hit : physics.RaycastAll({p.x, bottom, p.z}, {0, 1, 0}, length))
        if (auto it = found.find(hit.collider); it != found.end()) it->second.low = std::min(it->second.low, hit.point.y);
    // With tops at 3 and 12, the collider at 3 becomes the ground. A collider alone on the line is
    // the ground too.
    const Engine::Collider* ground = nullptr;
    for (const auto& [collider, span] : found)
        if (!ground || span.high < found[ground].high) ground = collider;
    // The map is ordered by pointer, so spans are appended in no particular order of height.
    for (auto& [collider, span] : found) {
        if (collider == ground) span.low = -std::numeric_limits<float>::infinity();
        out.push_back(span);
    }
}

// One decimal is enough at this scale and keeps the file small: 12.34 becomes 12.3. An infinite
// value would print as text that is no valid coordinate, so heights go through the clamping Y
// first.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

// Works one character at a time, so the ampersand of a replacement is not escaped again. Quotes
// are covered as well, which makes the result usable inside double-quoted attributes.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

}  // namespace

LevelProfile LevelProfile::Measure() {
    auto games = Engine::SceneManager::Instance().FindObjectsOfType<Game>(true);
    if (games.size() != 1 || !games.front()->SceneData || !games.front()->Configuration || !games.front()->SceneData->BezierSpline)
        throw std::runtime_error("the side view needs one Game with its SceneData, Configuration and flight path");
    const Game& game = *games.front();
    const SceneData& data = *game.SceneData;
    const Configuration& configuration = *game.Configuration;
    SampledPath path;
    path.Build(*data.BezierSpline, static_cast<float>(configuration.SplineAccuracy));

    LevelProfile profile;
    profile.length = path.length();
    // The last column can fall short of the end by less than one step: a length of 10.3 gives
    // columns from 0 to 10.0.
    for (float d = 0.0f; d <= profile.length; d += kColumnStep) {
        const glm::vec3 p = path.At(d);
        Column column{d, p.y, p.y + data.maxHeight, {}};
        DeadlyAt(p, configuration.DeathTag, column.deadly);
        profile.columns.push_back(std::move(column));
    }
    // The boosters stand where the race puts them.
    try {
        // This creates real objects in the scene, using the same count and spacing arguments as
        // LevelValidation::FirstProblem. Each position is copied before its object is destroyed,
        // so the boosters do not stay behind in the measured level.
        for (auto& [booster, t] : ItemHelper::GenerateBoosters(configuration.BoosterPrefab, 3, 0.1f, 0.05f, data)) {
            if (!booster) continue;
            const glm::vec3 at = booster->transform().position();
            profile.boosters.push_back({path.Nearest(at), at.y, "booster"});
            Engine::DestroyImmediate(&booster->gameObject());
        }
    } catch (const std::exception&) {
        // A level whose boosters cannot be placed is validate's to report; the picture shows none.
    }
    for (const auto& object : Engine::SceneManager::Instance().objects())
        if (object->CompareTag(configuration.Collect)) {
            const glm::vec3 at = object->transform().position();
            profile.collectibles.push_back({path.Nearest(at), at.y, object->name()});
        }
    return profile;
}

std::string LevelProfile::Svg(const LevelRace::Result& race) const {
    // Without columns the window below would keep its infinite bounds and every coordinate would
    // be meaningless.
    if (columns.empty()) return "<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n";
    // The picture's window: from a little under the lowest path point to above the highest ceiling.
    float low = std::numeric_limits<float>::infinity(), high = -low;
    for (const Column& c : columns) low = std::min(low, c.path), high = std::max(high, c.ceiling);
    low -= 14.0f;
    high += 4.0f;
    // Heights are stretched 3.5 times against distances, so small differences in altitude stay
    // visible on a long level. The extra 40 in the height makes room for the legend line at the
    // bottom.
    const float scaleX = 4.0f, scaleY = 14.0f, margin = 40.0f;
    const float width = length * scaleX + 2.0f * margin, height = (high - low) * scaleY + 2.0f * margin + 40.0f;
    auto X = [&](float d) { return margin + d * scaleX; };
    // SVG's y axis points down, hence the subtraction from high. With high = 30, a height of 20
    // lands at 40 + 10 * 14 = 180. Clamping pins anything outside the window to its edge.
    auto Y = [&](float y) { return margin + (high - std::clamp(y, low, high)) * scaleY; };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
                      "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    svg += "<title>" + Escape(race.scene) + ": side view along the flight path</title>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#eef5fb\"/>\n";
    // Deadly surfaces: one thin rectangle per column and span; the labels name each gate once.
    std::string lastLabel;
    for (const Column& c : columns) {
        for (const Column::Span& s : c.deadly) {
            const float top = Y(s.high), bottom = std::isinf(s.low) ? Y(low) : Y(s.low);
            const bool ground = std::isinf(s.low);
            // A column is 0.5 * 4 = 2 units wide; the additional 0.3 overlaps the next one and
            // hides the seams between them. The minimum height of 1 keeps flat surfaces visible.
            svg += "<rect x=\"" + Number(X(c.distance)) + "\" y=\"" + Number(top) + "\" width=\"" + Number(kColumnStep * scaleX + 0.3f) +
                   "\" height=\"" + Number(std::max(bottom - top, 1.0f)) + "\" fill=\"" + (ground ? "#8a9a6a" : "#33302e") + "\"/>\n";
            // Keeps the first two words, so "Gate 3 left" becomes "Gate 3". A name with one space
            // or none is kept whole: without a space, npos + 1 wraps to 0, the second search fails
            // too and substr takes everything.
            std::string gate = s.object.substr(0, s.object.find(' ', s.object.find(' ') + 1));
            if (!ground && gate != lastLabel) {
                lastLabel = gate;
                svg += "<text x=\"" + Number(X(c.distance)) + "\" y=\"" + Number(margin - 8.0f) + "\">" + Escape(gate) + "</text>\n";
            }
        }
    }
    // The path and the ceiling above it.
    std::string pathLine, ceilingLine;
    for (const Column& c : columns) {
        pathLine += Number(X(c.distance)) + "," + Number(Y(c.path)) + " ";
        ceilingLine += Number(X(c.distance)) + "," + Number(Y(c.ceiling)) + " ";
    }
    svg += "<polyline points=\"" + ceilingLine + "\" fill=\"none\" stroke=\"#c03030\" stroke-dasharray=\"6 4\"/>\n";
    svg += "<polyline points=\"" + pathLine + "\" fill=\"none\" stroke=\"#6a6a6a\" stroke-dasharray=\"2 3\"/>\n";
    // The radius is 1.5 height units, or 21 picture units, so a ring can be read against the
    // vertical scale but not the horizontal one.
    for (const Mark& b : boosters)
        svg += "<circle cx=\"" + Number(X(b.distance)) + "\" cy=\"" + Number(Y(b.height)) + "\" r=\"" + Number(1.5f * scaleY) +
               "\" fill=\"none\" stroke=\"#10c8f0\" stroke-width=\"3\"><title>booster</title></circle>\n";
    for (const Mark& m : collectibles)
        svg += "<circle cx=\"" + Number(X(m.distance)) + "\" cy=\"" + Number(Y(m.height)) + "\" r=\"5\" fill=\"#f0c030\"><title>" +
               Escape(m.label) + "</title></circle>\n";
    // Each bird's line, and where its race ended.
    const char* colours[] = {"#1060e0", "#e07010", "#a020c0", "#208040"};
    float legend = margin;
    for (size_t i = 0; i < race.birds.size(); ++i) {
        const LevelRace::Bird& bird = race.birds[i];
        // The fourth colour serves every bird from index 3 on, which keeps the index inside the
        // array.
        const char* colour = colours[std::min<size_t>(i, 3)];
        std::string line;
        for (const glm::vec2& p : bird.line) line += Number(X(p.x)) + "," + Number(Y(p.y)) + " ";
        svg += "<polyline points=\"" + line + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"><title>" +
               Escape(bird.name) + "</title></polyline>\n";
        // The mark sits on the last sampled point, which may lie slightly before the true end. A
        // cross means death and a square a finish; a bird with neither outcome gets just its line.
        if (!bird.line.empty() && (bird.finished || bird.died)) {
            const float x = X(bird.line.back().x), y = Y(bird.line.back().y);
            if (bird.died)
                svg += "<path d=\"M" + Number(x - 7) + "," + Number(y - 7) + " l14,14 M" + Number(x + 7) + "," + Number(y - 7) +
                       " l-14,14\" stroke=\"" + colour + "\" stroke-width=\"3\"/>\n";
            else
                svg += "<rect x=\"" + Number(x - 5) + "\" y=\"" + Number(y - 5) + "\" width=\"10\" height=\"10\" fill=\"" + colour + "\"/>\n";
        }
        // Legend entries are 300 apart: three birds start at 40, 340 and 640, and the key to the
        // colours follows at 940.
        svg += "<text x=\"" + Number(legend) + "\" y=\"" + Number(height - 16.0f) + "\" fill=\"" + colour + "\">" +
               Escape(LevelRace::Describe(bird)) + "</text>\n";
        legend += 300.0f;
    }
    svg += "<text x=\"" + Number(legend) + "\" y=\"" + Number(height - 16.0f) +
           "\" fill=\"#444\">dark: deadly, green: ground, red dashes: ceiling, grey dots: path, rings: boosters, gold: collectibles</text>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace Skyvane::LevelTool
