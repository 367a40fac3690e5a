// SceneData: what the systems need to know about the level scene they run in; exactly one per level.
// The level's Game component hands it to every system when the schedule is built.
#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "game/core/AnimationInfo.hpp"

namespace Skyvane {

class SceneData : public Engine::Component {
public:
    Engine::Ref<Engine::BezierSpline> BezierSpline;         // the level's flight path
    float maxHeight = 0.0f;                                 // how far above the path a bird may climb
    Engine::Ref<Skyvane::AnimationInfo> AnimationInfo;      // the level's cameras and landing path

    template <class F>
    void Reflect(F& f) {
        f("BezierSpline", BezierSpline);
        f("maxHeight", maxHeight);
        f("AnimationInfo", AnimationInfo);
    }
};

}  // namespace Skyvane
