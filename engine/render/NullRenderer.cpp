#include "engine/render/NullRenderer.hpp"

#include "engine/ui/UiDrawList.hpp"

namespace Skyvane::Engine {

void NullRenderer::Render(const RenderFrame& frame) {
    stats_ = RenderStats{};
    for (const DrawItem& item : frame.opaque) {
        if (!item.inView) continue;
        ++stats_.opaqueItems;
        stats_.triangles += static_cast<int>(item.mesh->triangleCount());
    }
    for (const DrawItem& item : frame.transparent) {
        ++stats_.transparentItems;
        stats_.triangles += static_cast<int>(item.mesh->triangleCount());
    }
    for (const ParticleBatch& batch : frame.particles) stats_.particles += static_cast<int>(batch.quads.size());
    stats_.labels = static_cast<int>(frame.labels.size());
    stats_.uiCommands = frame.ui ? static_cast<int>(frame.ui->commands.size()) : 0;
    ++frames_;
}

}  // namespace Skyvane::Engine
