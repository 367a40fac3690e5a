#include "engine/ui/SafeArea.hpp"

#include <algorithm>

#include "engine/scene/Input.hpp"
#include "engine/ui/UiRect.hpp"

namespace Skyvane::Engine {

bool SafeArea::Stretched(const UiRect& rect) {
    return rect.anchorMin == glm::vec2(0.0f) && rect.anchorMax == glm::vec2(1.0f) &&
           glm::all(glm::greaterThanEqual(rect.sizeDelta, glm::abs(rect.anchoredPosition) * 2.0f));
}

UiFrame SafeArea::FrameForChild(const UiFrame& frame, const UiRect& child) {
    if (Stretched(child)) return frame;
    UiFrame inset = frame;
    const glm::vec2 a = frame.ToLayout(Display::safeMin()), b = frame.ToLayout(Display::safeMax());
    inset.layout.min = glm::max(frame.layout.min, glm::min(a, b));
    inset.layout.max = glm::min(frame.layout.max, glm::max(a, b));
    // A safe area that misses the rectangle altogether leaves it as it is rather than empty.
    if (inset.layout.max.x <= inset.layout.min.x || inset.layout.max.y <= inset.layout.min.y) return frame;
    return inset;
}

}  // namespace Skyvane::Engine
