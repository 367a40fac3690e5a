// LinearLayoutGroup: children in one row or one column, with spacing, padding, alignment and size control.
// Use its two faces, VerticalLayoutGroup (top to bottom) and HorizontalLayoutGroup (left to right).
#pragma once

#include "engine/ui/LayoutGroup.hpp"

namespace Skyvane::Engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    // Layout units between neighbours.
    float spacing = 0.0f;
    // The group sets the children's width / height (to their preferred size, or their share with force-expand).
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Spare room is shared out among the children (their slots grow; with size control the children grow too).
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    template <class F>
    void Reflect(F& f) {
        ReflectLayoutGroup(f);
        f("spacing", spacing);
        f("childControlWidth", childControlWidth);
        f("childControlHeight", childControlHeight);
        f("childForceExpandWidth", childForceExpandWidth);
        f("childForceExpandHeight", childForceExpandHeight);
    }

    void Arrange(const ScreenRect& rect, float sf) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

}  // namespace Skyvane::Engine
