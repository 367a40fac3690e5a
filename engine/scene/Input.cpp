#include "engine/scene/Input.hpp"

#include <algorithm>

namespace Skyvane::Engine {

float Input::GetAxis(const std::string& axis) {
    auto held = [](const char* k) { return GetKey(k) ? 1.0f : 0.0f; };
    if (axis == "Horizontal") return std::clamp(held("right") + held("d") - held("left") - held("a"), -1.0f, 1.0f);
    if (axis == "Vertical") return std::clamp(held("up") + held("w") - held("down") - held("s"), -1.0f, 1.0f);
    return 0.0f;
}

void Input::BeginFrame() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    mouseDown_ = mouseUp_ = false;
    keysDown_.clear();
}

void Input::FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    Touch& touch = MergeTouch(fingerId, phase, position);
    if (fingerId == PrimaryFinger) DerivePrimaryButton(touch.phase, position);
}

Touch& Input::MergeTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches_.end()) {
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) phase = TouchPhase::Began;
        return touches_.emplace_back(Touch{fingerId, position, glm::vec2(0.0f), phase});
    }
    it->deltaPosition += position - it->position;
    it->position = position;
    // A touch that began this frame keeps Began until the next frame unless it already ended.
    if (phase == TouchPhase::Moved && it->phase == TouchPhase::Began) return *it;
    if (phase == TouchPhase::Stationary && it->phase != TouchPhase::Stationary) return *it;
    it->phase = phase;
    return *it;
}

void Input::DerivePrimaryButton(TouchPhase phase, glm::vec2 position) {
    mousePosition_ = position;
    const bool down = phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
    if (down && !mouseHeld_) mouseDown_ = true;
    if (!down && mouseHeld_) mouseUp_ = true;
    mouseHeld_ = down;
    if (!down) hovering_ = false;  // a lifted finger leaves no pointer; a mouse says so again when it moves
}

void Input::FeedHover(glm::vec2 position) {
    if (mouseHeld_) return;
    mousePosition_ = position;
    hovering_ = true;
}

void Input::FeedKey(const std::string& key, bool down) {
    if (down) {
        if (!keysHeld_.count(key)) keysDown_.insert(key);
        keysHeld_.insert(key);
    } else {
        keysHeld_.erase(key);
    }
}

void Input::Reset() {
    touches_.clear();
    mouseHeld_ = mouseDown_ = mouseUp_ = hovering_ = false;
    mousePosition_ = glm::vec2(0.0f);
    keysHeld_.clear();
    keysDown_.clear();
}

}  // namespace Skyvane::Engine
