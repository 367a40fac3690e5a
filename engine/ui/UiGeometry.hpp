// UiGeometry: screen rectangles and the scale-and-offset maps the UI lays out with (pixels, origin bottom-left, y up).
// A UiFrame maps a widget's layout space to the screen; its `layout` rectangle is the widget before any Transform scale.
#pragma once

#include <glm/glm.hpp>

namespace Skyvane::Engine {

// An axis-aligned rectangle in screen pixels.
struct ScreenRect {
    glm::vec2 min{0.0f}, max{0.0f};

    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so two touching widgets both claim their shared edge (the topmost wins).
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const ScreenRect&) const = default;
};

// Where one widget sits: its rectangle in layout space, and the map from layout space to the screen
// (screen = offset + scale * p). Transform scales of the widget and its parents live in the map, so a
// punch-scaled button grows around its pivot without moving its children's layout.
struct UiFrame {
    ScreenRect layout;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 ToScreen(glm::vec2 p) const { return offset + scale * p; }
    glm::vec2 ToLayout(glm::vec2 screen) const { return (screen - offset) / scale; }
    ScreenRect ToScreen(const ScreenRect& r) const {
        glm::vec2 a = ToScreen(r.min), b = ToScreen(r.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
    ScreenRect screen() const { return ToScreen(layout); }
};

}  // namespace Skyvane::Engine
