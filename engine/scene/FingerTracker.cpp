#include "engine/scene/FingerTracker.hpp"

#include <algorithm>

#include "engine/scene/Input.hpp"

namespace Skyvane::Engine {

void FingerTracker::SetScreenSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

glm::vec2 FingerTracker::Centre() const { return glm::vec2(static_cast<float>(width_), static_cast<float>(height_)) * 0.5f; }

int FingerTracker::FingerOf(Source source) const {
    auto it = fingers_.find(source);
    return it == fingers_.end() ? -1 : it->second;
}

int FingerTracker::AllocateId() const {
    for (int id = 0;; ++id) {
        bool used = id == keyFinger_;
        for (const auto& [source, value] : fingers_) used = used || value == id;
        if (!used) return id;
    }
}

void FingerTracker::Down(Source source, glm::vec2 position) {
    if (fingers_.count(source)) return;
    // A mouse that clicks while a finger touches would be a second pointer for one player.
    if (source.device == MouseDevice && activeFingers() > 0) return;
    const int id = AllocateId();
    fingers_[source] = id;
    positions_[id] = position;
    Input::FeedTouch(id, TouchPhase::Began, position);
}

void FingerTracker::Move(Source source, glm::vec2 position) {
    auto it = fingers_.find(source);
    if (it == fingers_.end()) return;
    auto at = positions_.find(it->second);
    if (at != positions_.end() && at->second == position) return;
    positions_[it->second] = position;
    Input::FeedTouch(it->second, TouchPhase::Moved, position);
}

void FingerTracker::Up(Source source, glm::vec2 position, bool canceled) {
    auto it = fingers_.find(source);
    if (it == fingers_.end()) return;
    const int id = it->second;
    fingers_.erase(it);
    FingerUp(id, position, canceled);
}

void FingerTracker::FingerUp(int id, glm::vec2 position, bool canceled) {
    positions_.erase(id);
    Input::FeedTouch(id, canceled ? TouchPhase::Canceled : TouchPhase::Ended, position);
}

void FingerTracker::Hover(glm::vec2 position) { Input::FeedHover(position); }

int FingerTracker::KeyDirection() const {
    return (keysHeld_.count("space") || keysHeld_.count("up") ? 1 : 0) - (keysHeld_.count("down") ? 1 : 0);
}

void FingerTracker::Key(const std::string& name, bool down) {
    if (name.empty() || down == (keysHeld_.count(name) > 0)) return;
    Input::FeedKey(name, down);
    if (down) keysHeld_.insert(name);
    else keysHeld_.erase(name);
    UpdateKeyFinger();
}

void FingerTracker::UpdateKeyFinger() {
    const bool steering = keysHeld_.count("space") || keysHeld_.count("up") || keysHeld_.count("down");
    if (steering && keyFinger_ < 0) {
        keyFinger_ = AllocateId();
        keyDirection_ = 0;
        keyFingerFresh_ = true;
        positions_[keyFinger_] = Centre();
        Input::FeedTouch(keyFinger_, TouchPhase::Began, Centre());
    } else if (!steering && keyFinger_ >= 0) {
        const int id = keyFinger_;
        keyFinger_ = -1;
        FingerUp(id, positions_.count(id) ? positions_[id] : Centre(), false);
    }
}

void FingerTracker::EndEvents() {
    if (keyFinger_ < 0) return;
    // The finger lands at the centre in one frame and moves from the next on, like a thumb.
    if (keyFingerFresh_) {
        keyFingerFresh_ = false;
        return;
    }
    const int direction = KeyDirection();
    if (direction == keyDirection_) return;
    keyDirection_ = direction;
    const glm::vec2 at = Centre() + glm::vec2(0.0f, static_cast<float>(direction) * KeyFingerTravel * static_cast<float>(height_));
    positions_[keyFinger_] = at;
    Input::FeedTouch(keyFinger_, TouchPhase::Moved, at);
}

void FingerTracker::ReleaseAll() {
    const auto fingers = fingers_;
    fingers_.clear();
    for (const auto& [source, id] : fingers) FingerUp(id, positions_.count(id) ? positions_[id] : Centre(), true);
    if (keyFinger_ >= 0) {
        const int id = keyFinger_;
        keyFinger_ = -1;
        FingerUp(id, positions_.count(id) ? positions_[id] : Centre(), true);
    }
    for (const std::string& key : keysHeld_) Input::FeedKey(key, false);
    keysHeld_.clear();
    positions_.clear();
}

}  // namespace Skyvane::Engine
