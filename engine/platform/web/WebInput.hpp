// WebInput: turns the browser's touch, mouse and key events into the platform's FingerTracker calls: positions
// from CSS pixels (top-left) to drawing-buffer pixels (bottom-left), touch identifiers and the mouse as sources,
// keys by the names the desktop build uses. No browser calls, so it builds and is tested natively.
#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "engine/scene/FingerTracker.hpp"

namespace Skyvane::Engine {

class WebInput {
public:
    explicit WebInput(FingerTracker& fingers) : _fingers(fingers) {}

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
    void EndEvents() { _fingers.EndEvents(); }
    // Ends every finger and key as canceled (page hidden, window blurred: nothing may stay pressed).
    void ReleaseAll() { _fingers.ReleaseAll(); }

    int activeFingers() const { return _fingers.activeFingers(); }
    bool mouseDown() const { return _fingers.FingerOf(FingerTracker::Mouse) >= 0; }

    // The lower-case key name Input uses ("space", "up", "a", "f1", "left shift", "return"), "" if unknown.
    static std::string KeyName(const std::string& key, const std::string& code);
    // The source id of the mouse; touch identifiers are small non-negative numbers.
    static constexpr long MouseSource = -1;
    // How far the keyboard finger moves from the centre, as a fraction of the screen height.
    static constexpr float KeyFingerTravel = FingerTracker::KeyFingerTravel;

private:
    glm::vec2 ToPixels(double cssX, double cssY) const;
    static FingerTracker::Source SourceOf(long source);

    FingerTracker& _fingers;
    double _cssWidth = 1.0, _cssHeight = 1.0;
    int _pixelWidth = 1, _pixelHeight = 1;
};

}  // namespace Skyvane::Engine
