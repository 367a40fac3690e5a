// SdlInput: turns SDL events into the platform's FingerTracker calls: fingers of the touch screen and the mouse
// (through SDL's mouse-as-touch events, the mouse device being FingerTracker::Mouse) in drawable pixels from the
// bottom-left, the mouse's hover position, and keys by name (Space/Up/Down held steer as the tracker's key finger).
#pragma once
#include <SDL.h>

#include <string>

#include "engine/scene/FingerTracker.hpp"

namespace Skyvane::Engine {

class SdlInput {
public:
    explicit SdlInput(FingerTracker& fingers) : _fingers(fingers) {}

    // Pixel size of the drawable and of the window (they differ on high-density screens).
    void SetSizes(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

    // One event. Mouse buttons are ignored: with SDL_HINT_MOUSE_TOUCH_EVENTS on, a click also arrives as a
    // finger, and reading both would press twice.
    void Handle(const SDL_Event& event);
    // After the frame's events: moves the keyboard finger once it has begun.
    void EndEvents() { _fingers.EndEvents(); }
    // Ends every finger and key (the window lost focus: nothing may stay pressed).
    void ReleaseAll() { _fingers.ReleaseAll(); }

    int activeFingers() const { return _fingers.activeFingers(); }
    // Lower-case key name as Input uses it ("space", "up", "f1", "left shift").
    static std::string KeyName(SDL_Keycode key);

    // How far the keyboard finger moves from the centre, as a fraction of the screen height.
    static constexpr float KeyFingerTravel = FingerTracker::KeyFingerTravel;

private:
    glm::vec2 FingerPixels(float x, float y) const;
    static FingerTracker::Source SourceOf(const SDL_TouchFingerEvent& finger);

    FingerTracker& _fingers;
    int _drawableWidth = 1, _drawableHeight = 1, _windowWidth = 1, _windowHeight = 1;
};

}  // namespace Skyvane::Engine
