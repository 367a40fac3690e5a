// UiRenderer: turns the live UI into a UiDrawList, canvases in sorting order, each back to front.
// Once per frame after the scene's updates: UiDrawList list; UiRenderer::Build(list); then hand the list to the GPU renderer.
#pragma once

#include "engine/ui/UiDrawList.hpp"

namespace Skyvane::Engine {

class UiRenderer {
public:
    // Clears list and fills it with every active, enabled graphic of every active canvas.
    static void Build(UiDrawList& list);
};

}  // namespace Skyvane::Engine
