// ContactTracker: turns the contact points of each detection pass into "began touching" events.
// Per pass: Observe every contact point, then EndPass collects the pairs that entered. Forget drops a body's pairs.
#pragma once
#include "engine/physics/ContactEvent.hpp"
#include <utility>
#include <vector>

namespace Skyvane::Engine {

class ContactTracker {
public:
    // One contact point between a and b (any order) with its signed separation.
    void Observe(BodyId a, BodyId b, bool trigger, float separation, const glm::vec3& point,
                 const glm::vec3& normalOnB);
    // Ends the pass: appends to enters each pair that began touching, in id order, and forgets
    // pairs that were not observed. A pair enters when a point overlaps (separation < 0) and
    // stays in contact while any point is kept, so a resting body does not flicker in and out.
    void EndPass(std::vector<ContactEvent>& enters);
    // Drops every pair state that involves body (removed or left the simulation).
    void Forget(BodyId body);
    // Drops the state of one pair.
    void Forget(BodyId a, BodyId b);
    bool Touching(BodyId a, BodyId b) const;

private:
    using Key = std::pair<BodyId, BodyId>;
    static Key MakeKey(BodyId a, BodyId b) { return a < b ? Key{a, b} : Key{b, a}; }
    static Key KeyOf(const ContactEvent& e) { return Key{e.a, e.b}; }

    // Sorted vectors rather than trees: a few pairs at a time, and a pass that keeps its room allocates nothing.
    std::vector<Key> _touching;         // sorted
    std::vector<ContactEvent> _pass;    // deepest point per pair seen in the current pass, sorted by pair
    std::vector<Key> _next;             // EndPass's new touching set, kept for its room
};

}  // namespace Skyvane::Engine
