// UiKind: which UI roles a component plays (graphic, layout group or element, group opacity, pointer handler, rectangle, canvas),
// looked up once per component class so the per-frame walks cast only what matters. Kinds(c) & UiKind::Graphic, ...
#pragma once

namespace Skyvane::Engine {

class Component;

struct UiKind {
    enum : unsigned {
        Graphic = 1u << 0,
        LayoutGroup = 1u << 1,
        CanvasGroup = 1u << 2,
        PointerHandler = 1u << 3,
        UiRect = 1u << 4,
        Canvas = 1u << 5,
        LayoutElement = 1u << 6,
    };
    // The roles of c's class (cached by its type).
    static unsigned Of(const Component& c);

private:
    static unsigned OfClass(const Component& c);
};

}  // namespace Skyvane::Engine
