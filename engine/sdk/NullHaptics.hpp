// NullHaptics: the haptics back end of machines without a vibration device (desktop, headless).
// It plays nothing and says so: PlayTick returns false.
#pragma once
#include "engine/sdk/Haptics.hpp"

namespace Skyvane::Engine {

class NullHaptics : public Haptics {
public:
    bool PlayTick() override { return false; }
};

}  // namespace Skyvane::Engine
