#include "engine/platform/sdl/SdlInput.hpp"

#include <algorithm>
#include <cctype>

#include "engine/scene/Input.hpp"

namespace Skyvane::Engine {

void SdlInput::SetSizes(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
}

std::string SdlInput::KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

glm::vec2 SdlInput::FingerPixels(float x, float y) const {
    // SDL gives fingers in [0, 1] from the top-left; the game wants pixels from the bottom-left.
    return glm::vec2(x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_));
}

int SdlInput::AllocateId() const {
    // The lowest id not in use, as a phone numbers its fingers.
    for (int id = 0;; ++id) {
        bool used = id == keyFinger_;
        for (const auto& [key, value] : fingers_) used = used || value == id;
        if (!used) return id;
    }
}

void SdlInput::FingerDown(int id, glm::vec2 position) {
    positions_[id] = position;
    Input::FeedTouch(id, TouchPhase::Began, position);
    if (id == 0) Input::FeedMouseButton(true, position);
}

void SdlInput::FingerMove(int id, glm::vec2 position) {
    positions_[id] = position;
    Input::FeedTouch(id, TouchPhase::Moved, position);
    if (id == 0) Input::FeedMouseMove(position);
}

void SdlInput::FingerUp(int id, glm::vec2 position, bool canceled) {
    positions_.erase(id);
    Input::FeedTouch(id, canceled ? TouchPhase::Canceled : TouchPhase::Ended, position);
    if (id == 0) Input::FeedMouseButton(false, position);
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN: {
            auto key = std::make_pair(static_cast<int64_t>(e.tfinger.touchId), static_cast<int64_t>(e.tfinger.fingerId));
            if (fingers_.count(key)) break;
            int id = AllocateId();
            fingers_[key] = id;
            FingerDown(id, FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find({static_cast<int64_t>(e.tfinger.touchId), static_cast<int64_t>(e.tfinger.fingerId)});
            if (it != fingers_.end()) FingerMove(it->second, FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find({static_cast<int64_t>(e.tfinger.touchId), static_cast<int64_t>(e.tfinger.fingerId)});
            if (it == fingers_.end()) break;
            int id = it->second;
            fingers_.erase(it);
            FingerUp(id, FingerPixels(e.tfinger.x, e.tfinger.y), false);
            break;
        }
        case SDL_MOUSEMOTION:
            // Hover position only; presses come in as fingers. Touch-made mouse events are ignored.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !positions_.count(0)) {
                float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
                float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
                Input::FeedMouseMove(glm::vec2(static_cast<float>(e.motion.x) * sx,
                                               static_cast<float>(drawableHeight_) - static_cast<float>(e.motion.y) * sy));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            std::string name = KeyName(e.key.keysym.sym);
            bool down = e.type == SDL_KEYDOWN;
            Input::FeedKey(name, down);
            if (down) keysHeld_.insert(name);
            else keysHeld_.erase(name);
            UpdateKeyFinger();
            break;
        }
        default:
            break;
    }
}

void SdlInput::UpdateKeyFinger() {
    bool upHeld = keysHeld_.count("space") || keysHeld_.count("up");
    bool downHeld = keysHeld_.count("down") > 0;
    glm::vec2 centre(static_cast<float>(drawableWidth_) * 0.5f, static_cast<float>(drawableHeight_) * 0.5f);
    if ((upHeld || downHeld) && keyFinger_ < 0) {
        keyFinger_ = AllocateId();
        keyDirection_ = 0;
        keyFingerFresh_ = true;
        FingerDown(keyFinger_, centre);
    } else if (!upHeld && !downHeld && keyFinger_ >= 0) {
        glm::vec2 at = positions_.count(keyFinger_) ? positions_[keyFinger_] : centre;
        int id = keyFinger_;
        keyFinger_ = -1;
        FingerUp(id, at, false);
    }
}

void SdlInput::EndEvents() {
    if (keyFinger_ < 0) return;
    // The finger lands at the centre in one frame and moves from the next on, like a thumb.
    if (keyFingerFresh_) {
        keyFingerFresh_ = false;
        return;
    }
    int direction = (keysHeld_.count("space") || keysHeld_.count("up") ? 1 : 0) - (keysHeld_.count("down") ? 1 : 0);
    if (direction == keyDirection_) return;
    keyDirection_ = direction;
    glm::vec2 centre(static_cast<float>(drawableWidth_) * 0.5f, static_cast<float>(drawableHeight_) * 0.5f);
    FingerMove(keyFinger_, centre + glm::vec2(0.0f, static_cast<float>(direction) * KeyFingerTravel * static_cast<float>(drawableHeight_)));
}

void SdlInput::ReleaseAll() {
    for (const auto& [key, id] : fingers_) FingerUp(id, positions_.count(id) ? positions_[id] : glm::vec2(0.0f), true);
    fingers_.clear();
    if (keyFinger_ >= 0) {
        int id = keyFinger_;
        keyFinger_ = -1;
        FingerUp(id, positions_.count(id) ? positions_[id] : glm::vec2(0.0f), true);
    }
    for (const std::string& key : keysHeld_) Input::FeedKey(key, false);
    keysHeld_.clear();
    positions_.clear();
}

}  // namespace Skyvane::Engine
