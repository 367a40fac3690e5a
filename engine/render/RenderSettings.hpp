// RenderSettings: a level's sky, fog and ambient colours (one per scene; the first enabled one counts).
// Put one on any object of a level scene: {"type":"RenderSettings","skyTop":[..],"skyHorizon":[..],"fogEnd":300}.
#pragma once
#include <glm/vec4.hpp>

#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

class FieldReader;

// The values themselves, also used when a scene has no RenderSettings.
struct Environment {
    glm::vec4 skyTop{0.16f, 0.42f, 0.85f, 1.0f};      // deep blue overhead
    glm::vec4 skyHorizon{0.78f, 0.9f, 0.98f, 1.0f};   // pale at the horizon
    glm::vec4 skyGround{0.62f, 0.74f, 0.82f, 1.0f};   // below the horizon
    bool fog = true;
    glm::vec4 fogColor{0.78f, 0.9f, 0.98f, 1.0f};     // the horizon's colour hides the world's edge
    float fogStart = 60.0f;
    float fogEnd = 320.0f;
    glm::vec4 ambientSky{0.42f, 0.48f, 0.6f, 1.0f};  // light from above in shadow
    glm::vec4 ambientGround{0.3f, 0.28f, 0.25f, 1.0f};
};

class RenderSettings : public Component {
public:
    Environment environment;

    // The first enabled RenderSettings of the loaded scenes, or nullptr.
    static RenderSettings* current();
    // current()'s values, or the defaults.
    static Environment Current();

    // Fields: the names of Environment's members. "fogColor" defaults to "skyHorizon" when only that is given.
    void Reflect(FieldReader& f);
};

}  // namespace Skyvane::Engine
