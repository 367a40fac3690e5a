// GlLabelPainter: turns the frame's projected head texts into UI quads (bold face, outlined), drawn over the
// 3D scene and under the UI. GlLabelPainter::Build(frame.labels, list) fills a UiDrawList.
#pragma once
#include <vector>

#include "engine/render/RenderFrame.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace Skyvane::Engine::Gl {

class GlLabelPainter {
public:
    // Clears `out` and adds every label centred on its screen position, far ones first.
    static void Build(const std::vector<WorldLabel>& labels, UiDrawList& out);
};

}  // namespace Skyvane::Engine::Gl
