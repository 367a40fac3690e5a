/*
 * Works in layout units: picks a column count, sizes the whole block of cells, aligns it inside
 * the padding, then hands each child its cell through Place.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiRect.hpp"

namespace Skyvane::Engine {

void GridLayoutGroup::Arrange(const ScreenRect& rect, float sf) {
    const std::vector<UiRect*> children = LayoutChildren();
    if (children.empty() || sf <= 0) return;
    const glm::vec2 size = rect.size() / sf;
    const glm::vec2 inner{size.x - padding.x - padding.y, size.y - padding.z - padding.w};
    const int n = static_cast<int>(children.size());
    int columns = constraintCount;
    if (columns <= 0) {
        const float step = cellSize.x + spacing.x;
        // n columns need only n - 1 gaps, so one spacing is added to the width first: 620 wide
        // with cells of 200 and spacing 10 gives 630 / 210 = 3. If a step isn't positive, all
        // children share one row.
        columns = step > 0 ? static_cast<int>(std::floor((inner.x + spacing.x) / step)) : n;
    }
    columns = std::clamp(columns, 1, n);
    const int rows = (n + columns - 1) / columns;
    const glm::vec2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    const glm::vec2 start{padding.x + (inner.x - block.x) * HorizontalFraction(childAlignment),
                          padding.z + (inner.y - block.y) * VerticalFractionFromTop(childAlignment)};
    for (int i = 0; i < n; ++i) {
        const int col = i % columns, row = i / columns;
        Place(*children[static_cast<size_t>(i)],
              start + glm::vec2(col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)), cellSize);
    }
}

}  // namespace Skyvane::Engine
