// SdlInput: turns SDL events into Engine::Input: fingers (touch screen, and the mouse through SDL's
// mouse-as-touch events) as touches, the first finger also as the primary mouse button, keys by name,
// and Space/Up/Down held as a finger at the screen centre pushed up or down (for playing at a desk).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace Skyvane::Engine {

class SdlInput {
public:
    // Pixel size of the drawable and of the window (they differ on high-density screens).
    void SetSizes(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

    // One event. Mouse buttons are ignored: with SDL_HINT_MOUSE_TOUCH_EVENTS on, a click also arrives as a
    // finger, and reading both would press twice.
    void Handle(const SDL_Event& event);
    // After the frame's events: moves the keyboard finger once it has begun.
    void EndEvents();
    // Ends every finger and key (the window lost focus: nothing may stay pressed).
    void ReleaseAll();

    int activeFingers() const { return static_cast<int>(fingers_.size()) + (keyFinger_ >= 0 ? 1 : 0); }
    // Lower-case key name as Input uses it ("space", "up", "f1", "left shift").
    static std::string KeyName(SDL_Keycode key);

    // How far the keyboard finger moves from the centre, as a fraction of the screen height.
    static constexpr float KeyFingerTravel = 0.25f;

private:
    glm::vec2 FingerPixels(float x, float y) const;
    int AllocateId() const;
    void FingerDown(int id, glm::vec2 position);
    void FingerMove(int id, glm::vec2 position);
    void FingerUp(int id, glm::vec2 position, bool canceled);
    void UpdateKeyFinger();

    int drawableWidth_ = 1, drawableHeight_ = 1, windowWidth_ = 1, windowHeight_ = 1;
    std::map<std::pair<int64_t, int64_t>, int> fingers_;   // (touch device, SDL finger) -> our finger id
    std::map<int, glm::vec2> positions_;
    std::set<std::string> keysHeld_;
    int keyFinger_ = -1;
    int keyDirection_ = 0;       // the direction the keyboard finger was last moved to
    bool keyFingerFresh_ = false;
};

}  // namespace Skyvane::Engine
