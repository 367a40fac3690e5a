#include "engine/ui/UiRenderer.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiBatch.hpp"
#include "engine/ui/UiLayout.hpp"

namespace Skyvane::Engine {

void UiRenderer::Build(UiDrawList& list) {
    list.vertices.clear();
    list.indices.clear();
    list.commands.clear();
    UiBatch batch(list);
    UiLayout::WalkAll([&](const UiNode& node) {
        if (node.group.alpha <= 0) return;
        for (const auto& c : node.object->components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (!graphic || graphic->IsDestroyed() || !graphic->enabled()) continue;
            UiDrawContext context;
            context.frame = node.frame;
            context.alpha = node.group.alpha;
            context.scaleFactor = node.scaleFactor;
            SceneManager::SafeCall(*graphic, "Draw", [&] { graphic->Draw(batch, context); });
        }
    });
}

}  // namespace Skyvane::Engine
