/*
 * Translates SDL events into calls on the shared FingerTracker, keeping no touch or key state
 * here. Handle picks the call by event type, with SourceOf naming the contact and FingerPixels its
 * place. SetSizes has to run first and again after a resize, since positions are scaled by the
 * sizes it stores.
 */
#include "engine/platform/sdl/SdlInput.hpp"

#include <algorithm>
#include <cctype>

namespace Skyvane::Engine {

void SdlInput::SetSizes(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    // At least 1, so a zero-sized window cannot make the hover scaling in Handle divide by zero.
    _drawableWidth = std::max(drawableWidth, 1);
    _drawableHeight = std::max(drawableHeight, 1);
    _windowWidth = std::max(windowWidth, 1);
    _windowHeight = std::max(windowHeight, 1);
    _fingers.SetScreenSize(_drawableWidth, _drawableHeight);
}

std::string SdlInput::KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// In a 1080x1920 drawable, (0.25, 0.25) becomes (270, 1440).
glm::vec2 SdlInput::FingerPixels(float x, float y) const {
    // SDL gives fingers in [0, 1] from the top-left; the game wants pixels from the bottom-left.
    return glm::vec2(x * static_cast<float>(_drawableWidth), (1.0f - y) * static_cast<float>(_drawableHeight));
}

FingerTracker::Source SdlInput::SourceOf(const SDL_TouchFingerEvent& finger) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return FingerTracker::Mouse;
    // Both ids are kept, so equal finger ids on two devices stay separate contacts.
    return FingerTracker::Source{static_cast<int64_t>(finger.touchId), static_cast<int64_t>(finger.fingerId)};
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN: _fingers.Down(SourceOf(e.tfinger), FingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERMOTION: _fingers.Move(SourceOf(e.tfinger), FingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERUP: _fingers.Up(SourceOf(e.tfinger), FingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_MOUSEMOTION:
            // Hover position only; presses come in as fingers. Touch-made mouse events are ignored.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !(e.motion.state & SDL_BUTTON_LMASK)) {
                // Mouse motion comes in window units, not in [0, 1]: with a 540-wide window and a
                // 1080-wide drawable, x = 100 becomes 200.
                float sx = static_cast<float>(_drawableWidth) / static_cast<float>(_windowWidth);
                float sy = static_cast<float>(_drawableHeight) / static_cast<float>(_windowHeight);
                _fingers.Hover(glm::vec2(static_cast<float>(e.motion.x) * sx,
                                         static_cast<float>(_drawableHeight) - static_cast<float>(e.motion.y) * sy));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats SDL_KEYDOWN; only the first press is passed on.
            if (!e.key.repeat) _fingers.Key(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

}  // namespace Skyvane::Engine
