// DistanceSorter: orders ranked birds by how far along their own paths they are, the furthest first.
// std::sort(list.begin(), list.end(), [&](auto& x, auto& y) { return sorter.Compare(x, y) < 0; });
#pragma once
#include <utility>

#include "engine/ecs/Entity.hpp"

namespace Skyvane {

class DistanceSorter {
public:
    // A ranked bird and its progress fraction (distance travelled / path length).
    using Entry = std::pair<Engine::Ecs::Entity, float>;

    // Compares y's fraction with x's: negative when x is further along, positive when y is, 0 when level.
    // NaN (a path of no length) counts as the least progress, equal to itself, so the order stays strict and
    // weak and a sort never runs off the list.
    int Compare(const Entry& x, const Entry& y) const;
};

}  // namespace Skyvane
