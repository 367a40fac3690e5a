/*
 * Flies a simulated bird along the sampled path and reports the first place where its body meets a
 * deadly span. Each step takes an input from the planner, splits the frame's travel between height
 * and path, then measures the deadly heights at the new spot. Planner and body test both measure
 * with Autopilot::MeasureDeadly and the same tag, so they see the same obstacles.
 */
#include "tools/level/LevelFlight.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/core/Configuration.hpp"
#include "game/core/SceneData.hpp"
#include "game/services/Autopilot.hpp"
#include "game/services/AutopilotPlanner.hpp"

namespace Skyvane::LevelFlight {
namespace {
constexpr float kBirdRadius = 0.45f;  // the shipped birds' sphere colliders
}  // namespace

std::optional<Block> FindBlock(const SceneData& sceneData, const Configuration& configuration, float dt) {
    const std::vector<glm::vec3> points =
        sceneData.BezierSpline->SamplePoints(0.0f, 1.0f, static_cast<float>(configuration.SplineAccuracy));
    // A single point makes no segment, and the code below relies on front() and size() - 1 being
    // valid.
    if (points.size() < 2) return std::nullopt;
    const std::string tag = configuration.DeathTag;
    AutopilotPlanner planner([&tag](const glm::vec3& p, std::vector<HeightSpan>& spans) { Autopilot::MeasureDeadly(p, tag, spans); });
    const ControlConfig& control = configuration.CurrentControlConfig();

    AutopilotPlanner::Bird bird;
    bird.points = &points;
    bird.point = points.front();
    bird.height = points.front().y;
    bird.forward = configuration.BirdSpeed;
    bird.up = control.VerticalUpSpeed;
    bird.down = control.VerticalDownSpeed;
    bird.maxHeight = sceneData.maxHeight;
    float travelled = 0.0f, vertical = 0.0f;
    std::vector<HeightSpan> spans;
    const size_t last = points.size() - 1;
    for (long step = 0; step < 1000000 && bird.index < static_cast<int>(last); ++step) {
        const float input = planner.Steer(bird);
        // The race's rules: a climb only answers below maxHeight, the travel of a frame is shared between the
        // climb and the way along the path, and the ceiling follows the path.
        if (input < 0.0f) vertical = input * bird.down;
        else if (bird.height < sceneData.maxHeight) vertical = input * bird.up;
        const float budget = dt * bird.forward;
        // The clamp keeps the root's argument from going negative. At 10 units a second and 1/60 s
        // the budget is about 0.167; a climb speed of 6 takes 0.1 and leaves about 0.133 along the
        // path.
        const float v = std::clamp(vertical * dt, -budget, budget);
        float s = std::sqrt(budget * budget - v * v);
        // One step may cross several points. As s is not negative, s < gap implies a gap above
        // zero, so the division holds and duplicate points are simply stepped over.
        while (bird.index < static_cast<int>(last)) {
            const glm::vec3& next = points[static_cast<size_t>(bird.index) + 1];
            const float gap = glm::distance(bird.point, next);
            if (s < gap) {
                bird.point += (next - bird.point) * (s / gap);
                travelled += s;
                break;
            }
            s -= gap;
            travelled += gap;
            bird.point = next;
            ++bird.index;
        }
        bird.height = std::min(bird.height + v, bird.point.y + sceneData.maxHeight);
        // The bird's body against the deadly heights where it now is.
        spans.clear();
        Autopilot::MeasureDeadly(bird.point, tag, spans);
        // Touching an edge is no hit: below a span starting at 2, a bird at 1.5 reaches 1.95 and
        // passes, while one at 1.6 reaches 2.05 and is blocked.
        for (const HeightSpan& span : spans)
            if (bird.height + kBirdRadius > span.low && bird.height - kBirdRadius < span.high)
                return Block{travelled, bird.height};
    }
    return std::nullopt;
}

}  // namespace Skyvane::LevelFlight
