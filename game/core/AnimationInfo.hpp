// AnimationInfo: a level scene's cameras and landing path, filled in when the level is built.
// The camera and spline objects are referenced as scene objects; their components are found on them.
#pragma once
#include "engine/scene/Component.hpp"
#include "engine/camera/DollyTrack.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/spline/BezierSpline.hpp"

namespace Skyvane {

class AnimationInfo : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Camera;             // the scene's camera; not read by the game
    Engine::Ref<Engine::VirtualCamera> StartCamera;      // virtual camera of the view before take-off
    Engine::Ref<Engine::VirtualCamera> FollowCamera;      // virtual camera following the player's bird in flight
    Engine::Ref<Engine::VirtualCamera> LandingCamera;      // virtual camera on a dolly track for the landing
    Engine::Ref<Engine::DollyTrack> landingCameraPath;  // LandingCamera's dolly track; not read by the game
    Engine::Ref<Engine::BezierSpline> LandingSpline;     // the path down to the ground after the finish

    template <class F>
    void Reflect(F& f) {
        f("Camera", Camera);
        f("StartCamera", StartCamera);
        f("FollowCamera", FollowCamera);
        f("LandingCamera", LandingCamera);
        f("landingCameraPath", landingCameraPath);
        f("LandingSpline", LandingSpline);
    }
};

}  // namespace Skyvane
