// Input: this frame's touches, primary mouse button and keys, filled by the platform back end through FingerTracker.
// Game code reads it (Input::touchCount(), Input::GetTouch(i), Input::GetMouseButton(0)). The primary mouse button
// is not a second pointer: it is finger 0 seen as a button (a desktop mouse arrives as a finger too).
#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <unordered_set>
#include <vector>

namespace Skyvane::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left (y up), as screen space
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// Pixels at each edge of the screen that it shows but a notch, a rounded corner or a system bar may cover.
struct SafeInsets {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    bool operator==(const SafeInsets&) const = default;
};

// Screen size in pixels, and the safe area inside it (clear of notches, rounded corners and the system's bars);
// the platform sets both.
class Display {
public:
    using Insets = SafeInsets;
    static int width() { return _width; }
    static int height() { return _height; }
    static void SetSize(int w, int h) { _width = w; _height = h; }

    static const Insets& safeInsets() { return _insets; }
    static void SetSafeInsets(const Insets& insets) { _insets = insets; }
    // The safe area's corners in pixels, origin bottom-left.
    static glm::vec2 safeMin() { return {_insets.left, _insets.bottom}; }
    static glm::vec2 safeMax() {
        return {static_cast<float>(_width) - _insets.right, static_cast<float>(_height) - _insets.top};
    }

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline Insets _insets{};
};

class Input {
public:
    static int touchCount() { return static_cast<int>(_touches.size()); }
    static const Touch& GetTouch(int index) { return _touches.at(static_cast<size_t>(index)); }
    static const std::vector<Touch>& touches() { return _touches; }

    // The primary button (0) is finger 0: held while it touches, down in the frame it began, up in the frame it
    // ended. Other buttons read false.
    static bool GetMouseButton(int button) { return button == 0 && _mouseHeld; }
    static bool GetMouseButtonDown(int button) { return button == 0 && _mouseDown; }
    static bool GetMouseButtonUp(int button) { return button == 0 && _mouseUp; }
    // Finger 0's position, or where a hovering desktop mouse points.
    static glm::vec2 mousePosition() { return _mousePosition; }
    // Whether the pointer is on the screen now: finger 0 touches (or lifted this frame), or a mouse hovers.
    // A touch screen's pointer is gone once its finger lifts.
    static bool mousePresent() { return _mouseHeld || _mouseDown || _mouseUp || _hovering; }

    // Keys by lower-case name ("space", "up", "w", "f1").
    static bool GetKey(const std::string& key) { return _keysHeld.count(key) > 0; }
    static bool GetKeyDown(const std::string& key) { return _keysDown.count(key) > 0; }
    // Axis "Horizontal"/"Vertical" from arrows and WASD, in [-1, 1].
    static float GetAxis(const std::string& axis);

    // --- platform side (back ends go through FingerTracker, which calls these) ---
    static constexpr int PrimaryFinger = 0;
    // Start of a frame: ended touches are dropped, the rest become Stationary, edge flags clear.
    static void BeginFrame();
    // Report a finger event; repeated events of one finger in one frame are merged (Began wins, Ended last).
    // Finger 0 also drives the primary button and the pointer position.
    static void FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    // A mouse with no button down points here; ignored while finger 0 touches.
    static void FeedHover(glm::vec2 position);
    static void FeedKey(const std::string& key, bool down);
    static void Reset();

private:
    static inline std::vector<Touch> _touches;
    static Touch& MergeTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    static void DerivePrimaryButton(TouchPhase phase, glm::vec2 position);

    static inline bool _mouseHeld = false, _mouseDown = false, _mouseUp = false, _hovering = false;
    static inline glm::vec2 _mousePosition{0.0f};
    static inline std::unordered_set<std::string> _keysHeld, _keysDown;
};

}  // namespace Skyvane::Engine
