/*
 * Gathers the children a layout group arranges, works out a child's size and writes the group's
 * decision back into its UiRect. A derived Arrange can take the list from LayoutChildren, size it
 * through PreferredSize or CurrentSize and hand the result to Place. The rectangle itself stores
 * the result, so a later pass reads back the size written before.
 */
#include "engine/ui/LayoutGroup.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/UiKind.hpp"
#include "engine/ui/UiRect.hpp"

namespace Skyvane::Engine {

std::vector<UiRect*> LayoutGroup::LayoutChildren() const {
    std::vector<UiRect*> children;
    for (Transform* t : transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeSelf() || child.IsDestroyed()) continue;
        UiRect* rect = nullptr;
        bool ignored = false;
        for (const auto& c : child.components()) {
            if (c->IsDestroyed()) continue;
            const unsigned kinds = UiKind::Of(*c);
            // The first live UiRect counts; a child without one is left out of the list.
            if ((kinds & UiKind::UiRect) && !rect) rect = static_cast<UiRect*>(c.get());
            if ((kinds & UiKind::LayoutElement) && c->enabled() && static_cast<const LayoutElement*>(c.get())->ignoreLayout)
                ignored = true;
        }
        if (rect && !ignored) children.push_back(rect);
    }
    return children;
}

glm::vec2 LayoutGroup::CurrentSize(const UiRect& child, glm::vec2 parentSize) {
    return parentSize * (child.anchorMax - child.anchorMin) + child.sizeDelta;
}

glm::vec2 LayoutGroup::PreferredSize(const UiRect& child, glm::vec2 parentSize) {
    glm::vec2 size = CurrentSize(child, parentSize);
    if (const LayoutElement* e = child.gameObject().GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

void LayoutGroup::Place(UiRect& child, glm::vec2 topLeft, glm::vec2 size) {
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    // Layout y runs down but anchored y runs up, hence the minus signs. With topLeft (10, 20),
    // size (100, 40) and a centred pivot this gives (60, -40).
    child.anchoredPosition = {topLeft.x + size.x * child.pivot.x, -topLeft.y - size.y * (1.0f - child.pivot.y)};
}

}  // namespace Skyvane::Engine
