// ControlConfig: tuning of one control scheme (a JSON asset, one per scheme).
// Signs follow the world's up axis: a downward pull is a negative Gravity.
#pragma once

namespace Skyvane {

class ControlConfig {
public:
    float Gravity = 9.81f;           // added each second to the vertical speed of a falling bird
    float maxFreeFallSpeed = 0.0f;   // limit of that vertical speed, same sign; 0 means no limit
    float VerticalUpSpeed = 10.0f;   // climb speed, copied into Speed.upSpeed at spawn
    float VerticalDownSpeed = 10.0f; // descent speed, copied into Speed.downSpeed at spawn

    template <class F>
    void Reflect(F& f) {
        f("Gravity", Gravity);
        f("maxFreeFallSpeed", maxFreeFallSpeed);
        f("VerticalUpSpeed", VerticalUpSpeed);
        f("VerticalDownSpeed", VerticalDownSpeed);
    }
};

}  // namespace Skyvane
