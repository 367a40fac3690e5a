/*
 * Shows an estimated flight time for a path while editing, and removes itself once Start runs.
 */
#include "game/scene/FlyPathInfo.hpp"

#include <cstdio>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane {

void FlyPathInfo::Start() { Engine::SceneManager::Instance().DestroyImmediate(this); }

void FlyPathInfo::OnValidate() {
    // Fills an empty reference only, keeping a spline set by hand.
    if (!Spline) Spline = gameObject().GetComponent<Engine::BezierSpline>();
}

void FlyPathInfo::EditorUpdate() {
    if (!Configuration || !Spline) return;
    // Length over speed: 300 units at 20 per second shows 15.00s.
    Time = FormatTime(Spline->ApproximateLength(0.0f, 1.0f, 50.0f) / Configuration->BirdSpeed);
}

std::string FlyPathInfo::FormatTime(float seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2fs", static_cast<double>(seconds));
    return text;
}

}  // namespace Skyvane
