/*
 * Holds the touches, primary button and keys that the game reads during a frame. BeginFrame must
 * run before the frame's events are fed, as it clears the edges and drops the touches that ended
 * in the last one. FeedTouch merges an event into its finger's single entry and, for finger 0,
 * derives the button from the merged phase.
 */
#include "engine/scene/Input.hpp"

#include <algorithm>

namespace Skyvane::Engine {

float Input::GetAxis(const std::string& axis) {
    auto held = [](const char* k) { return GetKey(k) ? 1.0f : 0.0f; };
    // Opposite keys cancel out, and the clamp keeps two keys for the same side from doubling:
    // "right" with "d" sums to 2 and gives 1.
    if (axis == "Horizontal") return std::clamp(held("right") + held("d") - held("left") - held("a"), -1.0f, 1.0f);
    if (axis == "Vertical") return std::clamp(held("up") + held("w") - held("down") - held("s"), -1.0f, 1.0f);
    return 0.0f;
}

void Input::BeginFrame() {
    // Ended touches are kept until this point so that the game has a frame in which to see them.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    _mouseDown = _mouseUp = false;
    _keysDown.clear();
}

void Input::FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    Touch& touch = MergeTouch(fingerId, phase, position);
    if (fingerId == PrimaryFinger) DerivePrimaryButton(touch.phase, position);
}

Touch& Input::MergeTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == _touches.end()) {
        // A finger first heard of through a move still starts with Began, so readers get a
        // beginning for it.
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) phase = TouchPhase::Began;
        return _touches.emplace_back(Touch{fingerId, position, glm::vec2(0.0f), phase});
    }
    // Moves within a frame add up: from x = 100 to 104 and then 110, the delta is 4 + 6 = 10.
    it->deltaPosition += position - it->position;
    it->position = position;
    // A touch that began this frame keeps Began until the next frame unless it already ended.
    if (phase == TouchPhase::Moved && it->phase == TouchPhase::Began) return *it;
    if (phase == TouchPhase::Stationary && it->phase != TouchPhase::Stationary) return *it;
    it->phase = phase;
    return *it;
}

void Input::DerivePrimaryButton(TouchPhase phase, glm::vec2 position) {
    _mousePosition = position;
    const bool down = phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
    // Edges come from comparing with _mouseHeld, so repeated moves raise none. A tap that starts
    // and ends within one frame leaves both edges set and the button not held.
    if (down && !_mouseHeld) _mouseDown = true;
    if (!down && _mouseHeld) _mouseUp = true;
    _mouseHeld = down;
    if (!down) _hovering = false;  // a lifted finger leaves no pointer; a mouse says so again when it moves
}

void Input::FeedHover(glm::vec2 position) {
    if (_mouseHeld) return;
    _mousePosition = position;
    _hovering = true;
}

void Input::FeedKey(const std::string& key, bool down) {
    if (down) {
        // A repeated press of a held key makes no new edge. The release leaves _keysDown alone, so
        // a key tapped within one frame still reads as pressed in it.
        if (!_keysHeld.count(key)) _keysDown.insert(key);
        _keysHeld.insert(key);
    } else {
        _keysHeld.erase(key);
    }
}

void Input::Reset() {
    _touches.clear();
    _mouseHeld = _mouseDown = _mouseUp = _hovering = false;
    _mousePosition = glm::vec2(0.0f);
    _keysHeld.clear();
    _keysDown.clear();
}

}  // namespace Skyvane::Engine
