/*
 * Turns contacts and held keys into numbered fingers and feeds them to Input. Down, Move and Up
 * look the contact up by its source, while Key keeps the set of held keys and raises or lifts one
 * extra finger for the steering keys. That finger is pushed only from EndEvents, so EndEvents has
 * to be called after each frame's events. Real contacts and the keyboard finger share one id space
 * and one table of last positions.
 */
#include "engine/scene/FingerTracker.hpp"

#include <algorithm>

#include "engine/scene/Input.hpp"

namespace Skyvane::Engine {

void FingerTracker::SetScreenSize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

glm::vec2 FingerTracker::Centre() const { return glm::vec2(static_cast<float>(_width), static_cast<float>(_height)) * 0.5f; }

int FingerTracker::FingerOf(Source source) const {
    auto it = _fingers.find(source);
    return it == _fingers.end() ? -1 : it->second;
}

int FingerTracker::AllocateId() const {
    for (int id = 0;; ++id) {
        // The keyboard finger is not in _fingers, so its id is checked apart. With ids 0 and 2
        // taken, the result is 1.
        bool used = id == _keyFinger;
        for (const auto& [source, value] : _fingers) used = used || value == id;
        if (!used) return id;
    }
}

void FingerTracker::Down(Source source, glm::vec2 position) {
    if (_fingers.count(source)) return;
    // A mouse that clicks while a finger touches would be a second pointer for one player.
    if (source.device == MouseDevice && activeFingers() > 0) return;
    const int id = AllocateId();
    _fingers[source] = id;
    _positions[id] = position;
    Input::FeedTouch(id, TouchPhase::Began, position);
}

void FingerTracker::Move(Source source, glm::vec2 position) {
    auto it = _fingers.find(source);
    if (it == _fingers.end()) return;
    auto at = _positions.find(it->second);
    if (at != _positions.end() && at->second == position) return;
    _positions[it->second] = position;
    Input::FeedTouch(it->second, TouchPhase::Moved, position);
}

void FingerTracker::Up(Source source, glm::vec2 position, bool canceled) {
    auto it = _fingers.find(source);
    if (it == _fingers.end()) return;
    const int id = it->second;
    _fingers.erase(it);
    FingerUp(id, position, canceled);
}

void FingerTracker::FingerUp(int id, glm::vec2 position, bool canceled) {
    _positions.erase(id);
    Input::FeedTouch(id, canceled ? TouchPhase::Canceled : TouchPhase::Ended, position);
}

void FingerTracker::Hover(glm::vec2 position) { Input::FeedHover(position); }

int FingerTracker::KeyDirection() const {
    // Space and Up together still count as 1. Adding Down gives 0, which brings the finger back to
    // the centre.
    return (_keysHeld.count("space") || _keysHeld.count("up") ? 1 : 0) - (_keysHeld.count("down") ? 1 : 0);
}

void FingerTracker::Key(const std::string& name, bool down) {
    // A release of a key that is not held is dropped here as well, so Input sees only real
    // changes.
    if (name.empty() || down == (_keysHeld.count(name) > 0)) return;
    Input::FeedKey(name, down);
    if (down) _keysHeld.insert(name);
    else _keysHeld.erase(name);
    // Has to follow the change to _keysHeld, which decides whether the finger is still needed.
    UpdateKeyFinger();
}

void FingerTracker::UpdateKeyFinger() {
    const bool steering = _keysHeld.count("space") || _keysHeld.count("up") || _keysHeld.count("down");
    if (steering && _keyFinger < 0) {
        // Takes the lowest free id like any contact. With nothing else touching that is 0, so
        // steering by key also presses Input's primary button.
        _keyFinger = AllocateId();
        _keyDirection = 0;
        _keyFingerFresh = true;
        _positions[_keyFinger] = Centre();
        Input::FeedTouch(_keyFinger, TouchPhase::Began, Centre());
    } else if (!steering && _keyFinger >= 0) {
        const int id = _keyFinger;
        _keyFinger = -1;
        // Lifts where the finger was last pushed, not at the centre, so the release adds no
        // movement of its own.
        FingerUp(id, _positions.count(id) ? _positions[id] : Centre(), false);
    }
}

void FingerTracker::EndEvents() {
    if (_keyFinger < 0) return;
    // The finger lands at the centre in one frame and moves from the next on, like a thumb.
    if (_keyFingerFresh) {
        _keyFingerFresh = false;
        return;
    }
    const int direction = KeyDirection();
    if (direction == _keyDirection) return;
    _keyDirection = direction;
    // Measured from the centre, not from the last position, so pushes do not add up. On a 1080 by
    // 1920 screen, direction 1 gives y = 960 + 0.25 * 1920 = 1440.
    const glm::vec2 at = Centre() + glm::vec2(0.0f, static_cast<float>(direction) * KeyFingerTravel * static_cast<float>(_height));
    _positions[_keyFinger] = at;
    Input::FeedTouch(_keyFinger, TouchPhase::Moved, at);
}

void FingerTracker::ReleaseAll() {
    // The copy lets _fingers be emptied before the cancels go out; the last positions are still
    // needed for them and are cleared at the end.
    const auto fingers = _fingers;
    _fingers.clear();
    for (const auto& [source, id] : fingers) FingerUp(id, _positions.count(id) ? _positions[id] : Centre(), true);
    if (_keyFinger >= 0) {
        const int id = _keyFinger;
        _keyFinger = -1;
        FingerUp(id, _positions.count(id) ? _positions[id] : Centre(), true);
    }
    // Feeds Input directly, since Key would erase from _keysHeld while this loop walks it.
    for (const std::string& key : _keysHeld) Input::FeedKey(key, false);
    _keysHeld.clear();
    _positions.clear();
}

}  // namespace Skyvane::Engine
