#include "engine/platform/web/WebInput.hpp"

#include <algorithm>
#include <cctype>

#include "engine/scene/Input.hpp"

namespace Skyvane::Engine {

void WebInput::SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    cssWidth_ = std::max(cssWidth, 1.0);
    cssHeight_ = std::max(cssHeight, 1.0);
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
}

glm::vec2 WebInput::ToPixels(double cssX, double cssY) const {
    // The browser counts CSS pixels from the top-left; the game wants drawing pixels from the bottom-left.
    double x = cssX * static_cast<double>(pixelWidth_) / cssWidth_;
    double y = (1.0 - cssY / cssHeight_) * static_cast<double>(pixelHeight_);
    return glm::vec2(static_cast<float>(x), static_cast<float>(y));
}

glm::vec2 WebInput::Centre() const {
    return glm::vec2(static_cast<float>(pixelWidth_) * 0.5f, static_cast<float>(pixelHeight_) * 0.5f);
}

int WebInput::AllocateId() const {
    for (int id = 0;; ++id) {
        bool used = id == keyFinger_;
        for (const auto& [source, value] : fingers_) used = used || value == id;
        if (!used) return id;
    }
}

void WebInput::FingerDown(int id, glm::vec2 position) {
    positions_[id] = position;
    Input::FeedTouch(id, TouchPhase::Began, position);
    if (id == 0) Input::FeedMouseButton(true, position);
}

void WebInput::FingerMove(int id, glm::vec2 position) {
    positions_[id] = position;
    Input::FeedTouch(id, TouchPhase::Moved, position);
    if (id == 0) Input::FeedMouseMove(position);
}

void WebInput::FingerUp(int id, glm::vec2 position, bool canceled) {
    positions_.erase(id);
    Input::FeedTouch(id, canceled ? TouchPhase::Canceled : TouchPhase::Ended, position);
    if (id == 0) Input::FeedMouseButton(false, position);
}

void WebInput::PointerDown(long source, double cssX, double cssY) {
    if (fingers_.count(source)) return;  // a repeated start (a lost end event) keeps the finger it has
    int id = AllocateId();
    fingers_[source] = id;
    FingerDown(id, ToPixels(cssX, cssY));
}

void WebInput::PointerMove(long source, double cssX, double cssY) {
    auto it = fingers_.find(source);
    if (it == fingers_.end()) return;
    glm::vec2 position = ToPixels(cssX, cssY);
    // Browsers also report moves of a finger that stayed put while another one moved.
    if (positions_.count(it->second) && positions_[it->second] == position) return;
    FingerMove(it->second, position);
}

void WebInput::PointerUp(long source, double cssX, double cssY, bool canceled) {
    auto it = fingers_.find(source);
    if (it == fingers_.end()) return;
    int id = it->second;
    fingers_.erase(it);
    FingerUp(id, ToPixels(cssX, cssY), canceled);
}

void WebInput::MouseHover(double cssX, double cssY) {
    if (positions_.count(0)) return;  // the first finger already drives the pointer
    Input::FeedMouseMove(ToPixels(cssX, cssY));
}

std::string WebInput::KeyName(const std::string& key, const std::string& code) {
    // Names as the desktop build reports them, so game code reads one set of names.
    static const std::map<std::string, std::string> byCode = {
        {"ShiftLeft", "left shift"},  {"ShiftRight", "right shift"}, {"ControlLeft", "left ctrl"},
        {"ControlRight", "right ctrl"}, {"AltLeft", "left alt"},       {"AltRight", "right alt"},
    };
    static const std::map<std::string, std::string> byKey = {
        {" ", "space"},         {"ArrowUp", "up"},          {"ArrowDown", "down"}, {"ArrowLeft", "left"},
        {"ArrowRight", "right"}, {"Enter", "return"},        {"Escape", "escape"},  {"Backspace", "backspace"},
        {"Tab", "tab"},         {"Delete", "delete"},       {"Spacebar", "space"},
    };
    if (auto it = byCode.find(code); it != byCode.end()) return it->second;
    if (auto it = byKey.find(key); it != byKey.end()) return it->second;
    std::string name = key;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Single characters and function keys ("f1".."f12") pass through; other named keys are not the game's.
    bool function = name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
                    std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c); });
    if (name.size() == 1 || function) return name;
    return "";
}

bool WebInput::Key(const std::string& key, const std::string& code, bool down, bool repeat) {
    std::string name = KeyName(key, code);
    if (name.empty()) return false;
    if (repeat) return true;
    Input::FeedKey(name, down);
    if (down) keysHeld_.insert(name);
    else keysHeld_.erase(name);
    UpdateKeyFinger();
    // Space and the arrows would scroll the page; function keys stay the browser's (reload, tools).
    return name == "space" || name == "up" || name == "down" || name == "left" || name == "right";
}

void WebInput::UpdateKeyFinger() {
    bool upHeld = keysHeld_.count("space") || keysHeld_.count("up");
    bool downHeld = keysHeld_.count("down") > 0;
    if ((upHeld || downHeld) && keyFinger_ < 0) {
        keyFinger_ = AllocateId();
        keyDirection_ = 0;
        keyFingerFresh_ = true;
        FingerDown(keyFinger_, Centre());
    } else if (!upHeld && !downHeld && keyFinger_ >= 0) {
        int id = keyFinger_;
        glm::vec2 at = positions_.count(id) ? positions_[id] : Centre();
        keyFinger_ = -1;
        FingerUp(id, at, false);
    }
}

void WebInput::EndEvents() {
    if (keyFinger_ < 0) return;
    // The finger lands at the centre in one frame and moves from the next on, like a thumb.
    if (keyFingerFresh_) {
        keyFingerFresh_ = false;
        return;
    }
    int direction = (keysHeld_.count("space") || keysHeld_.count("up") ? 1 : 0) - (keysHeld_.count("down") ? 1 : 0);
    if (direction == keyDirection_) return;
    keyDirection_ = direction;
    FingerMove(keyFinger_, Centre() + glm::vec2(0.0f, static_cast<float>(direction) * KeyFingerTravel *
                                                          static_cast<float>(pixelHeight_)));
}

void WebInput::ReleaseAll() {
    for (const auto& [source, id] : fingers_) FingerUp(id, positions_.count(id) ? positions_[id] : glm::vec2(0.0f), true);
    fingers_.clear();
    if (keyFinger_ >= 0) {
        int id = keyFinger_;
        keyFinger_ = -1;
        FingerUp(id, positions_.count(id) ? positions_[id] : Centre(), true);
    }
    for (const std::string& key : keysHeld_) Input::FeedKey(key, false);
    keysHeld_.clear();
    positions_.clear();
}

}  // namespace Skyvane::Engine
