/*
 * Reduces a pass's contact points to one deepest point per pair, then compares those pairs with
 * the ones touching before to find new contacts. Both lists stay sorted by pair, which the binary
 * searches rely on.
 */
#include "engine/physics/ContactTracker.hpp"

#include <algorithm>

namespace Skyvane::Engine {

void ContactTracker::Observe(BodyId a, BodyId b, bool trigger, float separation, const glm::vec3& point,
                             const glm::vec3& normalOnB) {
    const Key key = MakeKey(a, b);
    // Events name the lower id first; the normal points from the second body towards the first.
    const glm::vec3 normal = key.second == b ? normalOnB : -normalOnB;
    auto it = std::lower_bound(_pass.begin(), _pass.end(), key,
                               [](const ContactEvent& e, const Key& k) { return KeyOf(e) < k; });
    const bool inserted = it == _pass.end() || KeyOf(*it) != key;
    if (inserted) it = _pass.insert(it, ContactEvent{});
    ContactEvent& e = *it;
    // Separations 0.01, -0.02 and -0.005 for one pair leave the -0.02 point; on a tie the first
    // stays.
    if (inserted || separation < e.separation) {
        e.a = key.first;
        e.b = key.second;
        e.trigger = trigger;
        e.point = point;
        e.normal = normal;
        e.separation = separation;
    }
}

void ContactTracker::EndPass(std::vector<ContactEvent>& enters) {
    _next.clear();
    for (const ContactEvent& deepest : _pass) {
        const Key key = KeyOf(deepest);
        // A known pair stays at any separation, say 0.01, while a new pair at 0.01 is not recorded
        // until it overlaps.
        if (std::binary_search(_touching.begin(), _touching.end(), key)) {
            _next.push_back(key);
        } else if (deepest.separation < 0.0f) {
            _next.push_back(key);
            enters.push_back(deepest);
        }
    }
    // Pairs missing from this pass were not copied to _next, so the swap drops them and they can
    // enter again later.
    std::swap(_touching, _next);
    _pass.clear();
}

void ContactTracker::Forget(BodyId body) {
    // Erasing keeps the order of the rest, so no new sort is needed.
    std::erase_if(_touching, [body](const Key& k) { return k.first == body || k.second == body; });
    std::erase_if(_pass, [body](const ContactEvent& e) { return e.a == body || e.b == body; });
}

void ContactTracker::Forget(BodyId a, BodyId b) {
    const Key key = MakeKey(a, b);
    std::erase(_touching, key);
    std::erase_if(_pass, [&key](const ContactEvent& e) { return KeyOf(e) == key; });
}

bool ContactTracker::Touching(BodyId a, BodyId b) const {
    return std::binary_search(_touching.begin(), _touching.end(), MakeKey(a, b));
}

}  // namespace Skyvane::Engine
