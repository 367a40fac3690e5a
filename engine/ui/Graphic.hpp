// Graphic: base of everything the UI draws (Image, Text) and of invisible hit areas (TapTarget).
// colour and raycastTarget come from the scene; selectables write `tint` for pressed/disabled feedback.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace Skyvane::Engine {

class UiBatch;

// What a graphic needs to draw itself this frame.
struct UiDrawContext {
    UiFrame frame;            // the object's placement (its rectangle and the map to the screen)
    float alpha = 1.0f;       // product of the CanvasGroups above
    float scaleFactor = 1.0f; // canvas pixels per layout unit
};

class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether the pointer can hit this graphic (and so press the widget it belongs to, or be "over UI").
    bool raycastTarget = true;
    // Multiplied into colour when drawn; owned by the selectable that targets this graphic. Not saved.
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};

    template <class F>
    void ReflectGraphic(F& f) {
        f("color", color);
        f("raycastTarget", raycastTarget);
    }

    void SetAlpha(float a) { color.a = a; }

    // Appends this graphic's quads.
    virtual void Draw(UiBatch& batch, const UiDrawContext& context) {}
    // Whether a screen point hits this graphic placed in frame (default: anywhere inside its rectangle).
    virtual bool HitTest(glm::vec2 screenPoint, const UiFrame& frame) const { return frame.screen().Contains(screenPoint); }

protected:
    glm::vec4 DrawColor(const UiDrawContext& context) const {
        glm::vec4 c = color * tint;
        c.a *= context.alpha;
        return c;
    }
};

}  // namespace Skyvane::Engine
