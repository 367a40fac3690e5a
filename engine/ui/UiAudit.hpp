// UiAudit: checks the live UI as laid out for the current Display: every widget that draws or takes taps stays
// on the screen and inside its safe area, text stays inside the panel it sits on, and a text or a touch target
// does not overlap a sibling's drawing. Backdrops (widgets covering the whole screen) reach every edge freely.
// Tests call UiAudit::Check() after showing a screen at a phone's shape; the web build's test hook reports it.
#pragma once
#include <string>
#include <vector>

namespace Skyvane::Engine {

class UiAudit {
public:
    // Lays every canvas out now; one readable line per problem ("UI/MenuScreen/BottomBar/OptionButton leaves
    // the safe area: ..."), none when the screen is sound.
    static std::vector<std::string> Check();
    // Pixels a rectangle may pass an edge by before it counts (rounding, anti-aliased edges).
    static constexpr float Tolerance = 1.0f;
};

}  // namespace Skyvane::Engine
