// RenderFrameBuilder: collects a RenderFrame from the live scene: the main camera, the sun, the level's
// environment, visible renderers (culled to the view and, when small, to the fog's end), particles, head
// texts, and the UI draw list.
#pragma once
#include <array>
#include <vector>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderFrame.hpp"

namespace Skyvane::Engine {

class Camera;

class RenderFrameBuilder {
public:
    // Fills `frame` (reusing its storage) for a width x height target; camera defaults to Camera::main().
    static void Build(RenderFrame& frame, int width, int height, const UiDrawList* ui = nullptr, Camera* camera = nullptr);

    // Moves labels that would cover each other apart upwards on the screen, so close objects' labels stay
    // readable: the lower of two overlapping labels keeps its place, the other goes just above it.
    static void SeparateLabels(std::vector<WorldLabel>& labels);

    // The six planes of a view-projection matrix, each (normal, distance) with the inside positive.
    static std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProjection);
    // Whether a world box is at least partly inside those planes.
    static bool BoxInFrustum(const std::array<glm::vec4, 6>& planes, const Bounds& box);
    // Whether fog hides a box completely: all of it lies past the fog's end, where everything takes the fog's
    // colour, and the pieces it is made of (half diagonal `partSize`) are small there (trees, rocks). Big
    // things past the fog still shape the horizon, so they stay.
    static bool HiddenByFog(const Environment& env, const glm::vec3& eye, const Bounds& box, float partSize);
};

}  // namespace Skyvane::Engine
