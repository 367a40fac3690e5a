#include "engine/physics/ContactTracker.hpp"

#include <iterator>

namespace Skyvane::Engine {

void ContactTracker::Observe(BodyId a, BodyId b, bool trigger, float separation, const glm::vec3& point,
                             const glm::vec3& normalOnB) {
    const Key key = MakeKey(a, b);
    // Events name the lower id first; the normal points from the second body towards the first.
    const glm::vec3 normal = key.second == b ? normalOnB : -normalOnB;
    auto [it, inserted] = pass_.try_emplace(key);
    ContactEvent& e = it->second;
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
    std::set<Key> next;
    for (const auto& [key, deepest] : pass_) {
        const bool wasTouching = touching_.count(key) != 0;
        if (wasTouching) {
            next.insert(next.end(), key);
        } else if (deepest.separation < 0.0f) {
            next.insert(next.end(), key);
            enters.push_back(deepest);
        }
    }
    touching_ = std::move(next);
    pass_.clear();
}

void ContactTracker::Forget(BodyId body) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        it = (it->first == body || it->second == body) ? touching_.erase(it) : std::next(it);
    }
    for (auto it = pass_.begin(); it != pass_.end();) {
        it = (it->first.first == body || it->first.second == body) ? pass_.erase(it) : std::next(it);
    }
}

void ContactTracker::Forget(BodyId a, BodyId b) {
    touching_.erase(MakeKey(a, b));
    pass_.erase(MakeKey(a, b));
}

bool ContactTracker::Touching(BodyId a, BodyId b) const { return touching_.count(MakeKey(a, b)) != 0; }

}  // namespace Skyvane::Engine
