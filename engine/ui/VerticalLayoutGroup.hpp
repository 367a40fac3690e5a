// VerticalLayoutGroup: stacks the active children top to bottom in creation order.
// Fields as LinearLayoutGroup (spacing, padding, childAlignment, childControl*/childForceExpand*).
#pragma once

#include "engine/ui/LinearLayoutGroup.hpp"

namespace Skyvane::Engine {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace Skyvane::Engine
