// NullRenderer: the headless back end; draws nothing but counts what a frame would have drawn.
// Used by tests, benchmarks and the headless runner: renderer.Render(frame); renderer.stats().opaqueItems.
#pragma once
#include <cstdint>

#include "engine/render/Renderer.hpp"

namespace Skyvane::Engine {

class NullRenderer : public Renderer {
public:
    void Render(const RenderFrame& frame) override;
    const RenderStats& stats() const override { return _stats; }
    std::string name() const override { return "null"; }
    int64_t framesRendered() const { return _frames; }
    // Kept as set, so what shows the scale can be tested without a GPU.
    float renderScale() const override { return _scale; }
    void SetRenderScale(float scale) override {
        _scale = scale;
        _dynamic = false;
    }
    bool dynamicResolution() const override { return _dynamic; }
    void SetDynamicResolution(bool on) override { _dynamic = on; }

private:
    float _scale = 1.0f;
    bool _dynamic = false;
    RenderStats _stats;
    int64_t _frames = 0;
};

}  // namespace Skyvane::Engine
