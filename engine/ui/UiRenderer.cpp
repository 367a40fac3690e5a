/*
 * Rebuilds the draw list from nothing by walking the canvases and letting each enabled graphic
 * append its quads through one shared batch. Since the walk runs in drawing order, the order of
 * appending is the order on screen.
 */
#include "engine/ui/UiRenderer.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiBatch.hpp"
#include "engine/ui/UiKind.hpp"
#include "engine/ui/UiLayout.hpp"

namespace Skyvane::Engine {

void UiRenderer::Build(UiDrawList& list) {
    // Clearing a vector keeps its capacity, so a list reused between frames seldom allocates.
    list.vertices.clear();
    list.indices.clear();
    list.commands.clear();
    UiBatch batch(list);
    UiLayout::WalkAll([&](const UiNode& node) {
        // Leaves only this node undrawn; the walk still visits its children, each with its own
        // group alpha.
        if (node.group.alpha <= 0) return;
        for (const auto& c : node.object->components()) {
            if (!(UiKind::Of(*c) & UiKind::Graphic) || c->IsDestroyed() || !c->enabled()) continue;
            auto* graphic = static_cast<Graphic*>(c.get());
            UiDrawContext context;
            context.frame = node.frame;
            context.alpha = node.group.alpha;
            context.scaleFactor = node.scaleFactor;
            // A failing widget is logged and skipped; the rest of the UI still draws.
            try {
                graphic->Draw(batch, context);
            } catch (const std::exception& e) {
                Log::Error(node.object->name() + "/" + graphic->typeName() + ".Draw: " + e.what());
            }
        }
    });
}

}  // namespace Skyvane::Engine
