// Runtime: the one Frame() every back end calls: input, physics, Start/Update, routines and tweens,
// cameras, UI, render, end of frame. Engine modules plug into its phases with AddHook.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/runtime/Platform.hpp"

namespace Skyvane::Engine {

class Runtime {
public:
    enum class Phase {
        Physics,      // after input: step the world, deliver contacts
        BeforeUpdate, // UI events (taps on buttons) before components update
        LateUpdate,   // after routines and tweens: cameras follow, UI layout
        Render,       // draw 3D then UI
        EndOfFrame,   // after deferred destroys and scene loads
    };
    using Hook = std::function<void(float dt)>;

    static Runtime& Instance();

    // A new platform starts a fresh run: no pause is remembered from the last one.
    void SetPlatform(Platform* platform) {
        _platform = platform;
        _pausedFrameShown = _pausedLastFrame = false;
        _heldFingers.clear();
    }
    Platform* platform() const { return _platform; }
    // Adds a hook to a phase; hooks of one phase run in the order they were added.
    void AddHook(Phase phase, std::string name, Hook hook);
    void ClearHooks();

    // One frame with this game-time step. False when the platform asked to quit. While AppLifecycle is paused
    // no game time passes: only the UI's taps, the layout and the picture run.
    bool Frame(float dt);

    // Opens a link through the platform if it is an http or https address; others are logged and refused.
    static bool OpenURL(const std::string& url);

private:
    struct NamedHook {
        Phase phase;
        std::string name;
        Hook hook;
    };
    void RunHooks(Phase phase, float dt);
    void PausedFrame();
    void NoteHeldFingers();
    void ReleaseHeldFingers();
    Platform* _platform = nullptr;
    std::vector<NamedHook> _hooks;
    bool _pausedFrameShown = false;
    bool _pausedLastFrame = false;
    std::map<int, glm::vec2> _heldFingers;  // fingers down when the pause began, ended on the first frame after
};

}  // namespace Skyvane::Engine
