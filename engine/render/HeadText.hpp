// HeadText: a short label that floats above an object in the world (a name, a place in a race).
// Shown while its object is active; the frame builder projects it to the screen and the UI text batch draws it.
#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

class FieldReader;

class HeadText : public Component {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 outlineColor{0.1f, 0.15f, 0.3f, 0.85f};
    float fontSize = 48.0f;         // pixels on the 1080-pixel-wide reference screen
    glm::vec3 offset{0.0f};         // from the object's position, in world units

    // Fields: "text", "color", "outlineColor", "fontSize", "offset".
    void Reflect(FieldReader& f);

private:
    std::string _text;
};

}  // namespace Skyvane::Engine
