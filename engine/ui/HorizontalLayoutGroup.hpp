// HorizontalLayoutGroup: lines the active children up left to right in creation order.
// Fields as LinearLayoutGroup (spacing, padding, childAlignment, childControl*/childForceExpand*).
#pragma once

#include "engine/ui/LinearLayoutGroup.hpp"

namespace Skyvane::Engine {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace Skyvane::Engine
