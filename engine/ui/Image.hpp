// Image: a coloured rectangle, a sprite, or a rounded panel (cornerRadius), optionally with a drop shadow.
// In scene files: {"type":"Image","color":[1,1,1,1],"sprite":"star","cornerRadius":32}.
#pragma once

#include <string>

#include "engine/ui/Graphic.hpp"

namespace Skyvane::Engine {

struct UiSprite;

class Image : public Graphic {
public:
    // Name of a UiSprites picture; empty for a plain colour.
    std::string sprite;
    // Keeps the sprite's aspect ratio inside the rectangle instead of stretching it.
    bool preserveAspect = false;
    // Rounded corners for plain panels, layout units (clamped to half the shorter side).
    float cornerRadius = 0.0f;
    // With gradient, colour is the bottom edge and topColor the top edge.
    bool gradient = false;
    glm::vec4 topColor{1.0f, 1.0f, 1.0f, 1.0f};
    // A copy of the shape drawn beneath, offset by shadowOffset layout units; alpha 0 = no shadow.
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f, -10.0f};

    template <class F>
    void Reflect(F& f) {
        ReflectGraphic(f);
        f("sprite", sprite);
        f("preserveAspect", preserveAspect);
        f("cornerRadius", cornerRadius);
        f("gradient", gradient);
        f("topColor", topColor);
        f("shadowColor", shadowColor);
        f("shadowOffset", shadowOffset);
    }

    void SetSprite(std::string name) { sprite = std::move(name); }

    void Draw(UiBatch& batch, const UiDrawContext& context) override;

private:
    void DrawShape(UiBatch& batch, const UiDrawContext& context, ScreenRect rect, glm::vec4 bottom, glm::vec4 top) const;
};

}  // namespace Skyvane::Engine
