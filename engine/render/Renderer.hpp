// Renderer: the back end that turns a RenderFrame into pixels (GlRenderer) or into nothing (NullRenderer).
// The frame loop builds a RenderFrame each frame and calls Render(frame); stats() tells what the last frame cost.
#pragma once
#include <string>

#include "engine/render/RenderFrame.hpp"

namespace Skyvane::Engine {

struct RenderStats {
    int drawCalls = 0;
    int shadowDrawCalls = 0;    // included in drawCalls
    int staticShadowRedrawn = 0; // 1 when the shadow map's static layer (the scenery that stays put) was redrawn
    int triangles = 0;
    int mergedItems = 0;        // still scenery drawn as part of merged meshes
    int stillSceneryBaked = 0;  // merged meshes built this frame
    int opaqueItems = 0;        // in view
    int transparentItems = 0;
    int particles = 0;
    int labels = 0;
    int uiCommands = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const RenderFrame& frame) = 0;
    virtual const RenderStats& stats() const = 0;
    virtual std::string name() const = 0;

    // The 3D scene's resolution as a fraction of the target's (the UI stays sharp): 1 is full.
    virtual float renderScale() const { return 1.0f; }
    // A fixed scale (0.25..1); turns the dynamic one off.
    virtual void SetRenderScale(float) {}
    // Whether the scale follows the measured frame time, to hold the target frame rate.
    virtual bool dynamicResolution() const { return false; }
    virtual void SetDynamicResolution(bool) {}
};

}  // namespace Skyvane::Engine
