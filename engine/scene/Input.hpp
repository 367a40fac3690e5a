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
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) { width_ = w; height_ = h; }

    static const Insets& safeInsets() { return insets_; }
    static void SetSafeInsets(const Insets& insets) { insets_ = insets; }
    // The safe area's corners in pixels, origin bottom-left.
    static glm::vec2 safeMin() { return {insets_.left, insets_.bottom}; }
    static glm::vec2 safeMax() {
        return {static_cast<float>(width_) - insets_.right, static_cast<float>(height_) - insets_.top};
    }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline Insets insets_{};
};

class Input {
public:
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_.at(static_cast<size_t>(index)); }
    static const std::vector<Touch>& touches() { return touches_; }

    // The primary button (0) is finger 0: held while it touches, down in the frame it began, up in the frame it
    // ended. Other buttons read false.
    static bool GetMouseButton(int button) { return button == 0 && mouseHeld_; }
    static bool GetMouseButtonDown(int button) { return button == 0 && mouseDown_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && mouseUp_; }
    // Finger 0's position, or where a hovering desktop mouse points.
    static glm::vec2 mousePosition() { return mousePosition_; }
    // Whether the pointer is on the screen now: finger 0 touches (or lifted this frame), or a mouse hovers.
    // A touch screen's pointer is gone once its finger lifts.
    static bool mousePresent() { return mouseHeld_ || mouseDown_ || mouseUp_ || hovering_; }

    // Keys by lower-case name ("space", "up", "w", "f1").
    static bool GetKey(const std::string& key) { return keysHeld_.count(key) > 0; }
    static bool GetKeyDown(const std::string& key) { return keysDown_.count(key) > 0; }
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
    static inline std::vector<Touch> touches_;
    static Touch& MergeTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    static void DerivePrimaryButton(TouchPhase phase, glm::vec2 position);

    static inline bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false, hovering_ = false;
    static inline glm::vec2 mousePosition_{0.0f};
    static inline std::unordered_set<std::string> keysHeld_, keysDown_;
};

}  // namespace Skyvane::Engine
