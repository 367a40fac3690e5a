// WebInput: turns the browser's pointer and key events into Engine::Input: touch points and the mouse as
// fingers (lowest free id, like a phone), the first finger also as the primary mouse button, keys by name, and
// Space/Up/Down held as a finger at the screen centre pushed up or down (for playing at a desk). No browser calls.
#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <set>
#include <string>

namespace Skyvane::Engine {

class WebInput {
public:
    // Canvas size in CSS pixels and in drawing-buffer pixels; positions arrive in CSS pixels from the top-left.
    void SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);

    // One touch point changed. source tells touch points (their identifier) from the mouse (MouseSource).
    void PointerDown(long source, double cssX, double cssY);
    void PointerMove(long source, double cssX, double cssY);
    void PointerUp(long source, double cssX, double cssY, bool canceled);
    // Hover position of a mouse with no button down.
    void MouseHover(double cssX, double cssY);
    // A key by its KeyboardEvent.key and .code; repeats are ignored. True when the game uses the key
    // (the page should not also scroll or act on it).
    bool Key(const std::string& key, const std::string& code, bool down, bool repeat);
    // After the frame's events: moves the keyboard finger once it has begun.
    void EndEvents();
    // Ends every finger and key as canceled (page hidden, window blurred: nothing may stay pressed).
    void ReleaseAll();

    int activeFingers() const { return static_cast<int>(fingers_.size()) + (keyFinger_ >= 0 ? 1 : 0); }
    bool mouseDown() const { return fingers_.count(MouseSource) > 0; }

    // The lower-case key name Input uses ("space", "up", "a", "f1", "left shift", "return"), "" if unknown.
    static std::string KeyName(const std::string& key, const std::string& code);
    // The source id of the mouse; touch identifiers are small non-negative numbers.
    static constexpr long MouseSource = -1;
    // How far the keyboard finger moves from the centre, as a fraction of the screen height.
    static constexpr float KeyFingerTravel = 0.25f;

private:
    glm::vec2 ToPixels(double cssX, double cssY) const;
    int AllocateId() const;
    void FingerDown(int id, glm::vec2 position);
    void FingerMove(int id, glm::vec2 position);
    void FingerUp(int id, glm::vec2 position, bool canceled);
    void UpdateKeyFinger();
    glm::vec2 Centre() const;

    double cssWidth_ = 1.0, cssHeight_ = 1.0;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    std::map<long, int> fingers_;        // touch identifier (or MouseSource) -> our finger id
    std::map<int, glm::vec2> positions_; // our finger id -> last position in pixels
    std::set<std::string> keysHeld_;
    int keyFinger_ = -1;
    int keyDirection_ = 0;
    bool keyFingerFresh_ = false;
};

}  // namespace Skyvane::Engine
