// LayoutElement: a child's wishes to the layout group above it (preferred size, or stay out of the layout).
// Add it next to a UiRect; values below 0 mean "no preference".
#pragma once

#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;

    template <class F>
    void Reflect(F& f) {
        f("ignoreLayout", ignoreLayout);
        f("preferredWidth", preferredWidth);
        f("preferredHeight", preferredHeight);
    }
};

}  // namespace Skyvane::Engine
