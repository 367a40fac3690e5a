/*
 * Tallies the items, triangles, particles, labels and UI commands of a frame. Render starts from
 * cleared stats, so they describe the last frame alone, while the frame count keeps growing.
 */
#include "engine/render/NullRenderer.hpp"

#include "engine/ui/UiDrawList.hpp"

namespace Skyvane::Engine {

void NullRenderer::Render(const RenderFrame& frame) {
    _stats = RenderStats{};
    for (const DrawItem& item : frame.opaque) {
        // Only the opaque list is filtered by view; transparent items all count.
        if (!item.inView) continue;
        ++_stats.opaqueItems;
        _stats.triangles += static_cast<int>(item.mesh->triangleCount());
    }
    for (const DrawItem& item : frame.transparent) {
        ++_stats.transparentItems;
        _stats.triangles += static_cast<int>(item.mesh->triangleCount());
    }
    for (const ParticleBatch& batch : frame.particles) _stats.particles += static_cast<int>(batch.quads.size());
    _stats.labels = static_cast<int>(frame.labels.size());
    _stats.uiCommands = frame.ui ? static_cast<int>(frame.ui->commands.size()) : 0;
    ++_frames;
}

}  // namespace Skyvane::Engine
