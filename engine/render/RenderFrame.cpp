/*
 * Empties a frame so the next build can refill it, and counts the items in view.
 */
#include "engine/render/RenderFrame.hpp"

namespace Skyvane::Engine {

void RenderFrame::Clear() {
    camera = CameraState{};
    sun = SunState{};
    environment = Environment{};
    opaque.clear();
    transparent.clear();
    skinMatrices.clear();
    for (auto& batch : particles) batch.quads.clear();
    particles.clear();
    labels.clear();
    ui = nullptr;
}

size_t RenderFrame::visibleCount() const {
    size_t n = transparent.size();
    // Opaque items may be kept only as shadow casters, so they are tested.
    for (const DrawItem& item : opaque) n += item.inView ? 1 : 0;
    return n;
}

}  // namespace Skyvane::Engine
