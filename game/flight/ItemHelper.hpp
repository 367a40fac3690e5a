// ItemHelper: places the race's items along the flight path. GenerateBoosters puts `count` boosters on the
// level's path, each at the first point of its own stretch that has ground below and a free path around it.
#pragma once
#include <array>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/FieldReader.hpp"
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/World.hpp"
#include "engine/scene/Object.hpp"

namespace Skyvane {

class BoosterView;
class CollectibleView;
class SceneData;
class UI;

class ItemHelper {
public:
    // A placed booster with the spline parameter at which it stands.
    using BoosterPlace = std::pair<Engine::Ref<BoosterView>, float>;

    // Splits the path's parameter range, less startFinishOffset at each end, into `count` equal stretches
    // with distanceBetween kept free between neighbours, and places one copy of `booster` in each, in order
    // (so ascending t). Throws BoosterPlacementError when a stretch has no valid candidate; the boosters
    // already made by this call are then removed again, so a failed placement leaves nothing behind.
    static std::vector<BoosterPlace> GenerateBoosters(const Engine::TemplateRef& booster, int count,
                                                      float startFinishOffset, float distanceBetween,
                                                      const SceneData& sceneData);

    // ---- Collectibles on the head-up display -----------------------------------------------------------
    // Rebuilds the progress bar's collectible markers and the item navigator's list: every active collectible
    // of the scene, at its normalised distance along the player's path, in ascending order (ties keep the
    // scene's order). `players` holds the entities with Bird and PlayerBird of `world`.
    static void ShowCollectibles(UI& ui, Engine::Ecs::Filter& players, Engine::Ecs::World& world);
    // The same with the registered race world (std::logic_error when none is registered).
    static void ShowCollectibles(UI& ui, Engine::Ecs::Filter& players);
    // Element i: GetNearestPointNormalized of collectible i's world position.
    static std::vector<float> GetCollectiblesNormalizedDistance(const std::vector<CollectibleView*>& collectibles,
                                                                Engine::Ecs::Filter& players,
                                                                Engine::Ecs::World& world);
    // The normalised distance along the first player's path of the path sample nearest to `from`: the polyline
    // length up to that sample over Path.Length (the earlier sample wins a tie). 0 without a player bird, or
    // for a path of no length.
    static float GetNearestPointNormalized(glm::vec3 from, Engine::Ecs::Filter& players, Engine::Ecs::World& world);

private:
    // Tries rayCount candidates evenly spaced from startTime (endTime itself is never tried) and places the
    // booster at the first valid one, unrotated. BoosterPlacementError when none is valid.
    static BoosterPlace SpawnBooster(const Engine::TemplateRef& booster, float startTime, float endTime,
                                     int rayCount, const SceneData& sceneData);
    // Ground under the path at time and 0.02 either side (clamped to the path), and nothing across the
    // chords joining those three points.
    static bool IsPointValid(float time, const SceneData& sceneData);
    // No collider crosses the straight line between any two consecutive points.
    static bool IsSpaceFree(std::span<const glm::vec3> points);
};

}  // namespace Skyvane
