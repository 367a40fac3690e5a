// RandomizatorFiller: marks a box of scenery that the level tool fills with copies of Prefabs on a grid
// (`skyvane-level fill`); Clear() removes what was placed under it.
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Component.hpp"

namespace Skyvane {

class RandomizatorFiller : public Engine::Component {
public:
    glm::vec3 Size{1.0f};
    std::vector<Engine::TemplateRef> Prefabs;
    float StepX = 1.0f;
    float StepZ = 1.0f;
    uint32_t Seed = 1;   // the level tool's last fill, so it can be repeated

    // Destroys every child at once, from the last to the first.
    void Clear();

    // Grid places for the tool's fill: one per StepX x StepZ cell of the box, in the object's local frame,
    // jittered within the cell and given a template index and a turn, all from `seed`.
    struct Placement {
        glm::vec3 localPosition;
        float yawDegrees;
        float scale;
        size_t prefab;
    };
    std::vector<Placement> PlanFill(uint32_t seed) const;

    template <class F>
    void Reflect(F& f) {
        f("Size", Size);
        f("Prefabs", Prefabs);
        f("StepX", StepX);
        f("StepZ", StepZ);
        f("Seed", Seed);
    }
};

}  // namespace Skyvane
