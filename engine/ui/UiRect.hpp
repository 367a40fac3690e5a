// UiRect: where a widget sits inside its parent rectangle (the nearest UiRect above it, or the Canvas's screen).
// Anchors and pivot are fractions of the parent; anchoredPosition and sizeDelta are layout units (reference pixels).
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace Skyvane::Engine {

class Canvas;

class UiRect : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // Corners of the anchor box in the parent, (0,0) = parent's bottom-left, (1,1) = its top-right.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    // The point of this rectangle that anchoredPosition places, as a fraction of its own size.
    glm::vec2 pivot{0.5f, 0.5f};
    // Pivot's offset from the anchor box's matching point, in layout units.
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    // Size added to the anchor box's size, in layout units (the plain size when both anchors meet).
    glm::vec2 sizeDelta{100.0f, 100.0f};

    template <class F>
    void Reflect(F& f) {
        f("anchorMin", anchorMin);
        f("anchorMax", anchorMax);
        f("pivot", pivot);
        f("anchoredPosition", anchoredPosition);
        f("sizeDelta", sizeDelta);
    }

    // This rectangle in screen pixels as the fields stand now (Transform scales included).
    ScreenRect screenRect() const;
    // The full placement: layout rectangle and map to the screen.
    UiFrame frame() const;
    // The pivot in screen pixels.
    glm::vec2 screenPosition() const;
    // Moves the rectangle so its pivot lands on a screen point (anchors and size stay).
    void SetScreenPosition(glm::vec2 screenPoint);
    // Size in layout units (anchor box included).
    glm::vec2 size() const;
    // Sets the size along one axis in layout units, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Screen pixels per layout unit of the canvas this rectangle belongs to (1 without a canvas).
    float scaleFactor() const;
    bool Contains(glm::vec2 screenPoint) const { return screenRect().Contains(screenPoint); }

    // The nearest UiRect above, or nullptr when the parent is the canvas (or nothing).
    UiRect* parentRect() const;
    Canvas* canvas() const;

    // Places a rectangle with these fields inside the parent's frame; sf is the canvas scale factor and
    // localScale the Transform's x/y scale.
    static UiFrame Place(const UiFrame& parent, const UiRect& rect, float sf, glm::vec2 localScale);
    // The frame children of `object` are placed in (its own UiRect's, else its parent's, up to the canvas).
    static UiFrame FrameOf(const GameObject& object);
};

}  // namespace Skyvane::Engine
