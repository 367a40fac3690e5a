// GridLayoutGroup: equal cells filled row by row, left to right, top to bottom (a screen of choices).
// constraintCount fixes the number of columns; 0 fits as many columns as the width allows.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.hpp"

namespace Skyvane::Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{200.0f, 200.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    int constraintCount = 0;

    template <class F>
    void Reflect(F& f) {
        ReflectLayoutGroup(f);
        f("cellSize", cellSize);
        f("spacing", spacing);
        f("constraintCount", constraintCount);
    }

    void Arrange(const ScreenRect& rect, float sf) override;
};

}  // namespace Skyvane::Engine
