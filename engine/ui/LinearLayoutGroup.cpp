/*
 * Lays children out one after another along one axis and aligns them on the other, with the same
 * code for rows and columns. Arrange first collects a size for each child and their total, then
 * shares out or aligns the room left over, and finally walks a cursor along the axis and places
 * the children.
 */
#include "engine/ui/LinearLayoutGroup.hpp"

#include <algorithm>

#include "engine/ui/UiRect.hpp"

namespace Skyvane::Engine {

void LinearLayoutGroup::Arrange(const ScreenRect& rect, float sf) {
    const std::vector<UiRect*> children = LayoutChildren();
    // An empty list must stop here, because size() - 1 below is unsigned and would wrap.
    if (children.empty() || sf <= 0) return;
    const glm::vec2 size = rect.size() / sf;
    // Work in (along, across) coordinates measured from the top-left, y down.
    const int a = _vertical ? 1 : 0, c = 1 - a;
    const glm::vec2 inner{size.x - padding.x - padding.y, size.y - padding.z - padding.w};
    const glm::vec2 innerStart{padding.x, padding.z};
    const bool controlAlong = _vertical ? childControlHeight : childControlWidth;
    const bool controlAcross = _vertical ? childControlWidth : childControlHeight;
    const bool expandAlong = _vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandAcross = _vertical ? childForceExpandWidth : childForceExpandHeight;
    const float alignAlong = _vertical ? VerticalFractionFromTop(childAlignment) : HorizontalFraction(childAlignment);
    const float alignAcross = _vertical ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);

    std::vector<glm::vec2> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (UiRect* child : children) {
        sizes.push_back(controlAlong || controlAcross ? PreferredSize(*child, size) : CurrentSize(*child, size));
        if (!controlAlong) sizes.back()[a] = CurrentSize(*child, size)[a];
        if (!controlAcross) sizes.back()[c] = CurrentSize(*child, size)[c];
        total += sizes.back()[a];
    }
    // With 300 inside, two children of 100 and spacing 20, the total is 220 and 80 is spare.
    // Force-expand makes two slots of 140, the second starting at 160. Children that overflow get
    // no spare room and start at the padding edge.
    const float spare = std::max(0.0f, inner[a] - total);
    const float extra = expandAlong ? spare / static_cast<float>(children.size()) : 0.0f;
    float pos = innerStart[a] + (expandAlong ? 0.0f : spare * alignAlong);
    for (size_t i = 0; i < children.size(); ++i) {
        glm::vec2 s = sizes[i];
        const float slot = s[a] + extra;
        if (controlAlong) s[a] = slot;
        if (controlAcross && expandAcross) s[c] = inner[c];
        glm::vec2 topLeft;
        // Differs from pos only when the child is smaller than its slot, which happens when
        // force-expand is on without size control.
        topLeft[a] = pos + (slot - s[a]) * alignAlong;
        topLeft[c] = innerStart[c] + (inner[c] - s[c]) * alignAcross;
        Place(*children[i], topLeft, s);
        pos += slot + spacing;
    }
}

}  // namespace Skyvane::Engine
