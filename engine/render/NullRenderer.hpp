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

private:
    RenderStats stats_;
    int64_t frames_ = 0;
};

}  // namespace Skyvane::Engine
