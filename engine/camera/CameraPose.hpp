// CameraPose: where a camera stands, where it looks and how wide it sees; what virtual cameras produce.
// The brain blends two poses with CameraPose::Blend and writes the result to the rendering camera's object.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Skyvane::Engine {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees

    // w = 0 gives a, w = 1 gives b; rotation takes the shorter way round.
    static CameraPose Blend(const CameraPose& a, const CameraPose& b, float w) {
        CameraPose out;
        out.position = a.position + (b.position - a.position) * w;
        out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, w));
        out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * w;
        return out;
    }
};

}  // namespace Skyvane::Engine
