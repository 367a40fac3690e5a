// AppLifecycle: the app leaving and coming back, and the system's Back, between the back ends and the game.
// Platforms call SetForeground (focus, visibility, a host's pause/resume) and RequestBack (browser history, Esc,
// Android back); the game listens with SetPauseListener/SetBackHandler, keeps a pause up with HoldPause until the
// player taps, and ends it with Resume. Runtime::Frame runs no game time while paused.
#pragma once
#include <functional>
#include <vector>

namespace Skyvane::Engine {

class AppLifecycle {
public:
    // --- platform side ---
    // False when the app loses the focus or is hidden: the pause begins at once. True when it comes back: the
    // pause ends too, unless the game holds it for the player's tap.
    static void SetForeground(bool foreground);
    // The system's Back (history, Esc, Android back); handed to the game at the start of the next frame.
    static void RequestBack();
    // Engine modules that follow the pause (the sound stops with time); kept for the whole run, Reset included.
    static void AddObserver(std::function<void(bool paused)> observer);
    // What leaving the app is on this platform (close the window, hand back to the host or the browser).
    static void SetLeaveAction(std::function<void()> leave);

    // --- game side ---
    // Runs once when a pause begins; the game may show its paused state and call HoldPause there.
    static void SetPauseListener(std::function<void()> listener);
    // Runs for each Back; returns true when the game handled it, false to leave the app.
    static void SetBackHandler(std::function<bool()> handler);
    // Keeps the game paused after the app is back in the foreground, until Resume.
    static void HoldPause();
    // Ends a held pause (the player tapped). Ignored while the app is still in the background.
    static void Resume();
    // Leaves the app through the platform's leave action (nothing when there is none).
    static void Leave();

    // --- frame loop ---
    static bool foreground() { return _foreground; }
    // True while game time must not advance: in the background, or held for the player's tap.
    static bool paused() { return !_foreground || _held; }
    // Hands a pending Back to the game's handler (or leaves when it declines or there is none).
    static void DeliverBack();
    // Back to playing in the foreground, forgetting the game's listener and handler (tests, shut-down); the
    // platform's leave action and the engine's observers stay.
    static void Reset();

private:
    static void Changed(bool wasPaused);
    static inline bool _foreground = true;
    static inline bool _held = false;
    static inline int _backsPending = 0;
    static inline std::vector<std::function<void(bool)>> _observers;
    static inline std::function<void()> _leave;
    static inline std::function<void()> _pauseListener;
    static inline std::function<bool()> _backHandler;
};

}  // namespace Skyvane::Engine
