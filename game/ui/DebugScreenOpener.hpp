// DebugScreenOpener: the tester's way to the debug screen, on the UI root. Development builds only: F1 on a
// keyboard toggles it, and three fingers held together for HoldSeconds open it. Release builds ignore both.
#pragma once
#include "engine/scene/Component.hpp"

namespace Skyvane {

class DebugScreenOpener : public Engine::Component {
public:
    float HoldSeconds = 1.0f;  // how long three fingers must rest on the screen

    template <class F>
    void Reflect(F& f) {
        f("HoldSeconds", HoldSeconds);
    }

    // Whether this build offers the debug screen at all: development builds do.
    static bool Enabled();

    void Update() override;

private:
    float _held = 0.0f;      // seconds three or more fingers have been down
    bool _fired = false;     // the current press already opened the screen
};

}  // namespace Skyvane
