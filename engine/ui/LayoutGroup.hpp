// LayoutGroup: base of the components that place their active children (rows, columns, grids) each layout pass.
// Derived groups implement Arrange; children become top-left anchored with the position and size the group gives them.
#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/ui/UiAlignment.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace Skyvane::Engine {

class UiRect;

class LayoutGroup : public Component {
public:
    // Space kept free inside the rectangle, layout units: (left, right, top, bottom).
    glm::vec4 padding{0.0f};
    // Where the children sit when they do not fill the rectangle.
    UiAlignment childAlignment = UiAlignment::UpperLeft;

    template <class F>
    void ReflectLayoutGroup(F& f) {
        f("padding", padding);
        f("childAlignment", childAlignment);
    }

    // Places the children inside rect (the group's own rectangle in layout space; sf = pixels per layout unit).
    virtual void Arrange(const ScreenRect& rect, float sf) = 0;

protected:
    // Active children that take part (have a UiRect and no LayoutElement asking to be ignored), in order.
    std::vector<UiRect*> LayoutChildren() const;
    // A child's current size in layout units inside a parent of parentSize layout units.
    static glm::vec2 CurrentSize(const UiRect& child, glm::vec2 parentSize);
    // The size a child asks for: its LayoutElement's preferred size where set, else its current size.
    static glm::vec2 PreferredSize(const UiRect& child, glm::vec2 parentSize);
    // Puts a child's top-left corner at `topLeft` (layout units from the parent's top-left, y down) with `size`.
    static void Place(UiRect& child, glm::vec2 topLeft, glm::vec2 size);
};

}  // namespace Skyvane::Engine
