/*
 * Looks up the scene's sun afresh on each call, so a light switched off or removed is never
 * remembered, and fills a light's settings from named fields.
 */
#include "engine/render/Light.hpp"

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

Light* Light::sun() {
    for (Light* l : SceneManager::Instance().ObjectsOfType<Light>())
        if (l->enabled()) return l;
    return nullptr;
}

void Light::Reflect(FieldReader& f) {
    f("color", color);
    f("intensity", intensity);
    f("shadows", shadows);
    f("shadowStrength", shadowStrength);
    f("shadowDistance", shadowDistance);
}

}  // namespace Skyvane::Engine
