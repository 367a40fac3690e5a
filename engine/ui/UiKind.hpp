// UiKind: which UI roles a component plays (graphic, layout group or element, group opacity, pointer handler, rectangle,
// canvas, safe area), looked up once per component class so the per-frame walks cast only what matters.
// Kinds(c) & UiKind::Graphic, ...
#pragma once

#include <cstdint>

#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

struct UiKind {
    enum : unsigned {
        Graphic = 1u << 0,
        LayoutGroup = 1u << 1,
        CanvasGroup = 1u << 2,
        PointerHandler = 1u << 3,
        UiRect = 1u << 4,
        Canvas = 1u << 5,
        LayoutElement = 1u << 6,
        SafeArea = 1u << 7,
    };
    // The roles of c's class (cached by its type). Kept on the component itself after the first look, so the
    // walks read one field.
    static unsigned Of(const Component& c) {
        const uint32_t known = c.roleCache();
        return known != ~uint32_t{0} ? known : Learn(c);
    }

private:
    static unsigned Learn(const Component& c);
    static unsigned OfClass(const Component& c);
};

}  // namespace Skyvane::Engine
