/*
 * Plans scenery without creating objects: PlanFill turns the box, steps and seed into a list of
 * placements, and Clear empties the object's children.
 */
#include "game/scene/RandomizatorFiller.hpp"

#include <cmath>
#include <random>
#include <stdexcept>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane {

void RandomizatorFiller::Clear() {
    Engine::Transform& self = transform();
    // Counting down keeps the remaining indexes valid while children disappear.
    for (int i = self.childCount() - 1; i >= 0; --i)
        Engine::SceneManager::Instance().DestroyImmediate(&self.GetChild(i).gameObject());
}

std::vector<RandomizatorFiller::Placement> RandomizatorFiller::PlanFill(uint32_t seed) const {
    // The negated comparison also rejects NaN, which `StepX <= 0` would let through.
    if (!(StepX > 0.0f) || !(StepZ > 0.0f)) throw std::invalid_argument("StepX and StepZ must be above 0");
    if (Prefabs.empty()) throw std::invalid_argument("no Prefabs to place");
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<size_t> pick(0, Prefabs.size() - 1);
    // Only whole cells count, but at least one: a size of 10 with a step of 3 gives 3 columns.
    const int columns = std::max(1, static_cast<int>(std::floor(Size.x / StepX)));
    const int rows = std::max(1, static_cast<int>(std::floor(Size.z / StepZ)));
    std::vector<Placement> placements;
    placements.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Cell centre plus a jitter that keeps neighbours from touching.
            float x = -Size.x * 0.5f + (static_cast<float>(column) + 0.2f + 0.6f * unit(random)) * StepX;
            // With Size.z 10 and StepZ 2, row 0 lands between -4.6 and -3.4.
            float z = -Size.z * 0.5f + (static_cast<float>(row) + 0.2f + 0.6f * unit(random)) * StepZ;
            float yaw = 360.0f * unit(random);
            float scale = 0.8f + 0.4f * unit(random);
            // The order of the random draws is part of the result: changing it gives the same seed
            // another layout.
            placements.push_back(Placement{{x, 0.0f, z}, yaw, scale, pick(random)});
        }
    }
    return placements;
}

}  // namespace Skyvane
