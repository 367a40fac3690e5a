// TestRig: a small skinned figure for the renderer's tests, every part a closed body on a bone of its own.
// Bones in order: Body (the root), ArmL, HandL (child of ArmL), ArmR, HandR; the arms reach out along ±X.
#pragma once
#include "engine/render/MeshBuilder.hpp"

namespace Skyvane::Engine::Testing {

inline Mesh TestRig() {
    enum : uint8_t { Body, ArmL, HandL, ArmR, HandR };
    Mesh m;
    m.name = "rig";
    m.bones = {
        {"Body", -1, {0.0f, 0.0f, 0.0f}},
        {"ArmL", Body, {-0.16f, 0.1f, 0.0f}},
        {"HandL", ArmL, {-0.5f, 0.1f, 0.0f}},
        {"ArmR", Body, {0.16f, 0.1f, 0.0f}},
        {"HandR", ArmR, {0.5f, 0.1f, 0.0f}},
    };
    const glm::vec4 grey{0.6f, 0.6f, 0.65f, 1.0f}, red{0.9f, 0.2f, 0.2f, 1.0f};
    MeshBuilder::AddEllipsoid(m, glm::vec3(0.0f), glm::vec3(0.2f, 0.25f, 0.3f), 1, grey, Body);
    for (float side : {-1.0f, 1.0f}) {
        const uint8_t arm = side < 0 ? ArmL : ArmR, hand = side < 0 ? HandL : HandR;
        MeshBuilder::AddBox(m, {0.33f * side, 0.1f, 0.0f}, {0.34f, 0.06f, 0.16f}, grey, arm);
        MeshBuilder::AddBox(m, {0.68f * side, 0.1f, 0.0f}, {0.36f, 0.04f, 0.12f}, red, hand);
    }
    m.MarkChanged();
    return m;
}

}  // namespace Skyvane::Engine::Testing
