// Light: the sun, a directional light shining along its object's +Z, with an optional shadow map.
// Light::sun() is the first enabled Light in the scene; without one a default warm sun from the upper left is used.
#pragma once
#include <glm/vec4.hpp>

#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

class FieldReader;

class Light : public Component {
public:
    glm::vec4 color{1.0f, 0.95f, 0.85f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.55f;   // 0 no darkening, 1 fully dark shadows
    float shadowDistance = 90.0f;   // shadows are drawn this far from the camera

    static Light* sun();

    // Fields: "color", "intensity", "shadows", "shadowStrength", "shadowDistance".
    void Reflect(FieldReader& f);
};

}  // namespace Skyvane::Engine
