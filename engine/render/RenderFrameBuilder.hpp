// RenderFrameBuilder: collects a RenderFrame from the live scene: the main camera, the sun, the level's
// environment, visible renderers (culled to the view), particles, head texts, and the UI draw list.
#pragma once
#include "engine/render/RenderFrame.hpp"

namespace Skyvane::Engine {

class Camera;

class RenderFrameBuilder {
public:
    // Fills `frame` (reusing its storage) for a width x height target; camera defaults to Camera::main().
    static void Build(RenderFrame& frame, int width, int height, const UiDrawList* ui = nullptr, Camera* camera = nullptr);
};

}  // namespace Skyvane::Engine
