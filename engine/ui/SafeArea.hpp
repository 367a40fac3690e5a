// SafeArea: keeps a screen's content clear of notches, rounded corners and the system's bars. Put it on a
// rectangle that covers the screen: its children are laid out in the part of it inside Display's safe area,
// except the ones stretched over it whole (backdrops), which still reach every edge.
#pragma once

#include "engine/scene/Component.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace Skyvane::Engine {

class UiRect;

class SafeArea : public Component {
public:
    template <class F>
    void Reflect(F&) {}

    // The frame `child` of a SafeArea object is placed in, given the object's own frame.
    static UiFrame FrameForChild(const UiFrame& frame, const UiRect& child);
    // Whether a rectangle covers its parent whole (anchors at the corners, at least the parent's size around it).
    static bool Stretched(const UiRect& rect);
};

}  // namespace Skyvane::Engine
