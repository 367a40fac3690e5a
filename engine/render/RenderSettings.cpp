/*
 * Finds the scene's active environment by scanning the components on each call, and reads its
 * values from a scene file.
 */
#include "engine/render/RenderSettings.hpp"

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

RenderSettings* RenderSettings::current() {
    for (RenderSettings* s : SceneManager::Instance().ObjectsOfType<RenderSettings>())
        if (s->enabled()) return s;
    return nullptr;
}

Environment RenderSettings::Current() {
    RenderSettings* s = current();
    return s ? s->environment : Environment{};
}

void RenderSettings::Reflect(FieldReader& f) {
    Environment& e = environment;
    f("skyTop", e.skyTop);
    f("skyHorizon", e.skyHorizon);
    f("skyGround", e.skyGround);
    f("fog", e.fog);
    // Must follow the skyHorizon read, so the fog copies the colour just loaded.
    if (!f.Has("fogColor")) e.fogColor = e.skyHorizon;
    f("fogColor", e.fogColor);
    f("fogStart", e.fogStart);
    f("fogEnd", e.fogEnd);
    f("ambientSky", e.ambientSky);
    f("ambientGround", e.ambientGround);
    // Also rejects equal ends and NaN; fogEnd 50 alone fails against the default start of 60.
    if (e.fog && !(e.fogEnd > e.fogStart)) throw AssetError(f.context().file(), f.path() + "/fogEnd", "expected fogEnd > fogStart");
}

}  // namespace Skyvane::Engine
