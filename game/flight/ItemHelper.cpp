/*
 * Spreads boosters over a level's path by dividing the spline's parameter range into stretches and
 * searching each one for a usable spot. GenerateBoosters computes the bounds of a stretch,
 * SpawnBooster walks candidates through it, and IsPointValid with IsSpaceFree judges a candidate
 * by raycasts. The level's colliders therefore have to be in the physics scene before the call, or
 * no candidate finds ground. A stretch without a usable spot throws, which undoes the whole batch.
 */
#include "game/flight/ItemHelper.hpp"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/SceneLoader.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/SceneData.hpp"
#include "game/flight/BoosterPlacementError.hpp"
#include "game/ui/BoosterView.hpp"

namespace Skyvane {

namespace {

constexpr int RayCount = 30;             // candidates tried per stretch
constexpr float SideWindow = 0.02f;      // spline parameter from a candidate to its two neighbour samples
constexpr float RayOriginHeight = 50.0f; // world height the ground test starts from

}  // namespace

std::vector<ItemHelper::BoosterPlace> ItemHelper::GenerateBoosters(const Engine::TemplateRef& booster, int count,
                                                                   float startFinishOffset, float distanceBetween,
                                                                   const SceneData& sceneData) {
    std::vector<BoosterPlace> boosters;
    if (count <= 0) return boosters;
    boosters.reserve(static_cast<size_t>(count));
    // With count 4, startFinishOffset 0.1 and distanceBetween 0.05, w is 0.2: stretch 0 runs from
    // 0.125 to 0.275 and stretch 1 starts at 0.325, which is 0.05 further on.
    const float w = (1.0f - 2.0f * startFinishOffset) / static_cast<float>(count);
    const float half = distanceBetween * 0.5f;
    try {
        for (int i = 0; i < count; ++i) {
            const float start = half + (w * static_cast<float>(i) + startFinishOffset);
            const float end = w * static_cast<float>(i + 1) + startFinishOffset - half;
            boosters.push_back(SpawnBooster(booster, start, end, RayCount, sceneData));
        }
    } catch (...) {
        // The level cannot start with part of its boosters; take back the ones placed so far.
        for (const BoosterPlace& placed : boosters)
            if (BoosterView* view = placed.first.get()) Engine::DestroyImmediate(&view->gameObject());
        throw;
    }
    return boosters;
}

ItemHelper::BoosterPlace ItemHelper::SpawnBooster(const Engine::TemplateRef& booster, float startTime, float endTime,
                                                  int rayCount, const SceneData& sceneData) {
    const Engine::BezierSpline& path = *sceneData.BezierSpline;
    for (int i = 0; i < rayCount; ++i) {
        // For a stretch from 0.125 to 0.275 and 30 rays the step is 0.005, so the last candidate
        // is 0.27.
        const float t = startTime + static_cast<float>(i) * (endTime - startTime) / static_cast<float>(rayCount);
        // Tested before Instantiate, so a rejected candidate leaves no object to remove.
        if (!IsPointValid(t, sceneData)) continue;
        BoosterView& view = Engine::SceneLoader::Instantiate<BoosterView>(booster);
        view.transform().SetPositionAndRotation(path.PointAt(t), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return BoosterPlace(Engine::Ref<BoosterView>(&view), t);
    }
    throw BoosterPlacementError(startTime, endTime);
}

bool ItemHelper::IsPointValid(float time, const SceneData& sceneData) {
    const Engine::BezierSpline& path = *sceneData.BezierSpline;
    // A time of 0.01 gives samples at 0, 0.01 and 0.03; time itself is not clamped.
    const std::array<glm::vec3, 3> points{path.PointAt(std::clamp(time - SideWindow, 0.0f, 1.0f)),
                                          path.PointAt(time),
                                          path.PointAt(std::clamp(time + SideWindow, 0.0f, 1.0f))};
    auto& physics = Engine::PhysicsScene::Instance();
    for (const glm::vec3& p : points) {
        // Anything below counts as ground: terrain, scenery, even a trigger.
        if (!physics.Raycast(glm::vec3(p.x, RayOriginHeight, p.z), glm::vec3(0.0f, -1.0f, 0.0f))) return false;
    }
    return IsSpaceFree(points);
}

bool ItemHelper::IsSpaceFree(std::span<const glm::vec3> points) {
    auto& physics = Engine::PhysicsScene::Instance();
    for (size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 a = points[i - 1];
        // The direction passed below is not normalised; the ray's reach comes from the separate
        // distance, so a collider beyond b does not count.
        const glm::vec3 b = points[i];
        // Two equal points (a window cut at the path's end) give an empty ray, which hits nothing.
        if (physics.Raycast(a, b - a, glm::distance(a, b))) return false;
    }
    return true;
}

}  // namespace Skyvane
