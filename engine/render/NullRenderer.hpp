// NullRenderer: the headless back end; draws nothing but counts what a frame would have drawn.
// Used by tests, benchmarks and the headless runner: renderer.Render(frame); renderer.stats().opaqueItems.
#pragma once
#include <cstdint>

#include "engine/render/Renderer.hpp"

namespace Skyvane::Engine {

class NullRenderer : public Renderer {
public:
    void Render(const RenderFrame& frame) override;
    const RenderStats& stats() const override { return stats_; }
    std::string name() const override { return "null"; }
    int64_t framesRendered() const { return frames_; }
    // Kept as set, so what shows the scale can be tested without a GPU.
    float renderScale() const override { return scale_; }
    void SetRenderScale(float scale) override {
        scale_ = scale;
        dynamic_ = false;
    }
    bool dynamicResolution() const override { return dynamic_; }
    void SetDynamicResolution(bool on) override { dynamic_ = on; }

private:
    float scale_ = 1.0f;
    bool dynamic_ = false;
    RenderStats stats_;
    int64_t frames_ = 0;
};

}  // namespace Skyvane::Engine
