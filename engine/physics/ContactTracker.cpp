#include "engine/physics/ContactTracker.hpp"

#include <algorithm>

namespace Skyvane::Engine {

void ContactTracker::Observe(BodyId a, BodyId b, bool trigger, float separation, const glm::vec3& point,
                             const glm::vec3& normalOnB) {
    const Key key = MakeKey(a, b);
    // Events name the lower id first; the normal points from the second body towards the first.
    const glm::vec3 normal = key.second == b ? normalOnB : -normalOnB;
    auto it = std::lower_bound(pass_.begin(), pass_.end(), key,
                               [](const ContactEvent& e, const Key& k) { return KeyOf(e) < k; });
    const bool inserted = it == pass_.end() || KeyOf(*it) != key;
    if (inserted) it = pass_.insert(it, ContactEvent{});
    ContactEvent& e = *it;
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
    next_.clear();
    for (const ContactEvent& deepest : pass_) {
        const Key key = KeyOf(deepest);
        if (std::binary_search(touching_.begin(), touching_.end(), key)) {
            next_.push_back(key);
        } else if (deepest.separation < 0.0f) {
            next_.push_back(key);
            enters.push_back(deepest);
        }
    }
    std::swap(touching_, next_);
    pass_.clear();
}

void ContactTracker::Forget(BodyId body) {
    std::erase_if(touching_, [body](const Key& k) { return k.first == body || k.second == body; });
    std::erase_if(pass_, [body](const ContactEvent& e) { return e.a == body || e.b == body; });
}

void ContactTracker::Forget(BodyId a, BodyId b) {
    const Key key = MakeKey(a, b);
    std::erase(touching_, key);
    std::erase_if(pass_, [&key](const ContactEvent& e) { return KeyOf(e) == key; });
}

bool ContactTracker::Touching(BodyId a, BodyId b) const {
    return std::binary_search(touching_.begin(), touching_.end(), MakeKey(a, b));
}

}  // namespace Skyvane::Engine
